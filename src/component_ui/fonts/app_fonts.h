#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The fonts shipped with the program, in two groups. The code font is small and the start
// loads it right after the first frame. The decorative title font is about 6 MB once unpacked
// (most of it Chinese glyphs) and shows only on some pages, so it is loaded when a view first
// asks for its family, not at every start.
class AppFonts {
public:
    // Registers every shipped font (each group once); returns the families of both groups.
    static QStringList load();
    // Register their group on the first call; return the family to ask for.
    static QString titleFamily();
    static QString codeFamily();
};

// The shipped families for views; reading one loads its font.
class ShippedFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString code READ code CONSTANT)

public:
    explicit ShippedFonts(QObject* parent = nullptr)
        : QObject(parent) {}

    static QString title() { return AppFonts::titleFamily(); }
    static QString code() { return AppFonts::codeFamily(); }
};
