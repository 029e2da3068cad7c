#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ChatBLoC;
class QJSEngine;
class QQmlEngine;

// Opening and closing chats for the chat views: the set-up a chat route or pane does once per
// state holder, and the few operations of the views that are not the holder's own.
class Chats : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Chats* instance();
    static Chats* create(QQmlEngine*, QJSEngine*);

    // The state holder of `session` (a session record as a map; none or one without an id gives
    // a new session), set up and started on first use; then `message` is sent unless blank.
    Q_INVOKABLE ChatBLoC* open(QVariantMap session, QString message = {},
                               bool speechImmediately = false);
    // Opens the chat of `sessionId` at the message keyed `messageKey`: the live holder's views
    // scroll there at once; when no view is counted for it, the next open() of that session is
    // told too.
    Q_INVOKABLE void focusMessage(qint64 sessionId, const QString& messageKey);
    // The desktop pane's holder of `session`: the same holder for as long as the pane keeps it.
    Q_INVOKABLE ChatBLoC* pane(QVariantMap session) { return open(std::move(session)); }
    // Ends `chat` with its view. Views of one session share its holder (a pane rebuilt for the
    // same selection, a route opened twice), so it ends only with the last of them.
    Q_INVOKABLE void close(ChatBLoC* chat);
    // The frame is built again in its other form (the window changed shape): a chat whose views
    // go with `oldFrame` is kept, and once that frame is gone, a chat still answering that the
    // new form does not show by itself (the desktop pane of the selected session) opens on a chat
    // page, so its answer streams on. Chats not answering end with their views as always.
    Q_INVOKABLE void beginFormChange(QObject* oldFrame);
    bool isChangingForm() const { return m_changingForm; }
    // The Markdown of a pending code attachment: a fence naming the language (none for a
    // negative position), the code, the closing fence and a line break.
    Q_INVOKABLE QString fencedCode(int languagePosition, const QString& code) const;
    // The local path of a picked file's address.
    Q_INVOKABLE QString localPath(const QUrl& url) const { return url.toLocalFile(); }
    // Reads an answer aloud: its text, not its Markdown.
    Q_INVOKABLE void speak(const QString& markdown);

private:
    // Only instance() makes one: the views and the program share its bookkeeping.
    Chats() = default;
    void settleFormChange(int turnsLeft);
    void end(ChatBLoC* chat);
    QHash<ChatBLoC*, int> m_views;         // open views per holder
    QHash<qint64, QString> m_pendingFocus; // per session id, for the next open()
    // A form change in progress: the frame going, and the chats its views left.
    bool m_changingForm = false;
    QPointer<QObject> m_oldFrame;
    QList<QPointer<ChatBLoC>> m_kept;
};
