#pragma once

#include "frame_fold.h"
#include "framework/observable/listeners.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class ChatBLoC;

// The messages of a chat as its list views show them, newest first: one role per thing an item
// draws, so a streamed answer redraws its own row only.
class ChatMessages : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChatBLoC* chat READ chat WRITE setChat NOTIFY chatChanged)
    // The window showing the rows: changed rows are told to it at most once per frame, those
    // changed again before it drew them once, with what they hold then. None: at once.
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        FromMeRole,
        TextRole,
        TimeRole,
        CodeRole,
        CodeLanguageRole,
        FileNameRole,
        // The text as written (an answer's Markdown), without the cursor.
        SourceRole,
        // How an answer ended early: "", "stopped" or "interrupted" (an unfinished answer that
        // is not coming in now, also one nothing marked, say from a run that was closed).
        EndingRole,
        // What the user was told when the answer broke off, if anything.
        EndReasonRole,
        // Which version of this message is shown (1-based) and how many there are: an answer's
        // regenerated versions, a question's edited ones; 1 and 1 when it has no others.
        BranchIndexRole,
        BranchCountRole,
        // Whether the message is among the stored favourites; follows the store.
        FavoriteRole,
    };
    Q_ENUM(Role)

    explicit ChatMessages(QObject* parent = nullptr);

    ChatBLoC* chat() const { return m_chat; }
    void setChat(ChatBLoC* chat);
    QQuickWindow* window() const { return m_changes.window(); }
    void setWindow(QQuickWindow* window);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The code block a question carried, as the code previewer takes it; undefined when none.
    Q_INVOKABLE QVariant codeBlockAt(int row) const;
    // {key, fromMe, source} of a row, also of one no view shows; empty for no such row.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The row of the message keyed `key` now (rows move as messages arrive), or -1.
    Q_INVOKABLE int rowOf(const QString& key) const;

signals:
    void chatChanged();
    void windowChanged();

private:
    bool hasRows() const;
    // Whether `row` is the answer the chat is receiving now: the newest message while an answer
    // is on its way. Any other unfinished answer has ended, even when nothing marked how (the
    // program was closed while it came, or the stream just stopped).
    bool isLiveAnswer(int row) const;
    void followFavorites();
    void rowsChanged(int first, int last);
    void tellChangedRows();
    QPointer<ChatBLoC> m_chat;
    Subscription m_feed;
    QMetaObject::Connection m_favoritesFeed;
    // Rows changed and not yet told, -1 for none.
    int m_changedFirst = -1;
    int m_changedLast = -1;
    FrameFold m_changes;
};
