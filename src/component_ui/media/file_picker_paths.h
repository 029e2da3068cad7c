#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The folder and name work of the program's file picker, which QML can't do by itself.
class FilePickerPaths : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Where the picker opens: the folder of `suggested` when it names a file in an existing
    // folder, otherwise the user's home folder (never the program's working folder).
    Q_INVOKABLE static QUrl startFolder(const QUrl& suggested);
    // The patterns of one name filter "label (*.a *.b)"; none (every file) when it has none.
    Q_INVOKABLE static QStringList globsOf(const QString& nameFilter);
    Q_INVOKABLE static QString fileNameOf(const QUrl& file);
    // The file `name` in `folder`. A name that tries to leave the folder keeps its last part.
    Q_INVOKABLE static QUrl fileIn(const QUrl& folder, const QString& name);
    // The folders from the top down to `folder`, each {name, url}: from the home folder, named
    // "主目录", when `folder` is in it, otherwise from the top of the file system.
    Q_INVOKABLE static QVariantList foldersAlong(const QUrl& folder);
    // The folder above `folder`; empty at the top.
    Q_INVOKABLE static QUrl parentOf(const QUrl& folder);
};
