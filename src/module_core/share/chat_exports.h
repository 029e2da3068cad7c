#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Exporting a chat from the chat views: into a file the user chose (desktop), or handed to the
// share sheet (phone). Formats are named "md" or "json".
class ChatExports : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ChatExports* create(QQmlEngine*, QJSEngine*) { return new ChatExports; }

    // Where to offer saving what is made of `sessionId` (an export, its pictures): a file in
    // the documents folder named after its title, made safe for any file system, with `suffix`.
    // A negative id gives the program's own name.
    Q_INVOKABLE QUrl suggestedFile(qint64 sessionId, const QString& suffix) const;
    // Writes the export to `file` and tells the user how it went; returns whether it was saved.
    Q_INVOKABLE bool saveTo(qint64 sessionId, const QUrl& file, const QString& format) const;
    // Writes the export among the files waiting to be shared and offers it to the share sheet.
    Q_INVOKABLE void share(qint64 sessionId, const QString& format) const;
};
