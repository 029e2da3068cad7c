#pragma once

#include <QString>

// Where the program keeps its files.
class AppPaths {
public:
    // The application's data directory (the box files live in its "boxes" folder).
    static QString dataDirectory();
    static QString boxDirectory();
    // Puts the data somewhere else from now on (the command-line client's --data-dir).
    static void setDataDirectory(const QString& directory);
    // Test seam: every later call answers `directory`.
    static void overrideDataDirectoryForTest(const QString& directory);
};
