#pragma once

#include <QStringList>

// The fonts shipped with the program (the decorative title font, the code font). Load them once
// at start, before the first view is built.
class AppFonts {
public:
    // Registers every font under :/assets/fonts; returns the families that were added.
    static QStringList load();
};
