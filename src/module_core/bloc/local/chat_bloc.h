#pragma once

#include "component_data/data_source/remote/cancel_token.h"
#include "component_data/model/chat/message_result_do.h"
#include "component_data/model/chat/session_do.h"
#include "component_data/model/endpoint/text_edit_controller.h"
#include "component_data/model/enums/sending_status.h"
#include "framework/observable/kinds.h"
#include "framework/observable/list_value.h"
#include "module_core/bloc/value_holder.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class AnswerSubscription;
class InFlightExchange;
struct SessionWriteRight;

// The state of one chat session while its screen is shown: the session, its messages (newest
// first), the question being sent and its streamed answer. One holder per session id lives at a
// time; every request for that id returns it until it is disposed.
class ChatBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Chat state holders come from ChatBLoC::of")
    Q_PROPERTY(qint64 sessionId READ sessionId CONSTANT)
    Q_PROPERTY(ObservableBase* session READ sessionValue CONSTANT)
    Q_PROPERTY(ObservableBase* messageList READ messageListValue CONSTANT)
    Q_PROPERTY(QAbstractItemModel* messages READ messagesModel CONSTANT)
    Q_PROPERTY(ObservableBase* quotedMessage READ quotedMessageValue CONSTANT)
    Q_PROPERTY(ObservableBase* attachment READ attachmentValue CONSTANT)
    Q_PROPERTY(ObservableBase* showPresetMessage READ showPresetMessageValue CONSTANT)
    Q_PROPERTY(TextEditController* inputController READ inputController CONSTANT)
    Q_PROPERTY(bool processing READ isProcessing NOTIFY sendingStatusChanged)
    Q_PROPERTY(bool speechImmediately READ speechImmediately WRITE setSpeechImmediately NOTIFY
                   speechImmediatelyChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY sessionChanged)
    Q_PROPERTY(QVariantList presetMessageList READ presetMessageVariants NOTIFY sessionChanged)
    Q_PROPERTY(QString focusedMessageId READ focusedMessageId NOTIFY focusedMessageChanged)
    // The key of the question being edited in the composer, "" when none is.
    Q_PROPERTY(QString editingKey READ editingKey NOTIFY editingChanged)

public:
    static constexpr const char* label = "聊天 BLoC";
    static inline const QString refusedWhileProcessing =
        QStringLiteral("请先结束上一条消息再发送消息哦");
    static constexpr int presetPanelDelayMs = 100;
    static inline const QString favoriteRemoved = QStringLiteral("已取消收藏");
    // Stored message lists live under this prefix followed by the session id.
    static inline const QString messageListPrefix = QStringLiteral("ChatBLoC/messageList/");

    // The registered holder of `sessionId`, created and registered when there is none.
    static ChatBLoC* of(qint64 sessionId);
    // The registered holder of `sessionId`, or nullptr.
    static ChatBLoC* find(qint64 sessionId);

    // Set-up by the screen, once, before init(): the session follows the store's copy of this id
    // (seeded with `seed`); the messages are read back from and kept in the persisted values.
    void setUpSession(const SessionDO& seed);
    void setUpMessageList();
    // Shows the suggestions panel after a short delay when the chat is empty and has some.
    void init();
    // Ends the holder: stops speech, leaves the registry, ends an answer in progress (its
    // summary is still stored) and releases the members. The object deletes itself later.
    void dispose();
    // The stored conversations were cleared: ends an answer in progress without storing its
    // summary and empties the messages, so none of them is written back.
    void forgetMessages();
    // The same for every holder alive now.
    static void forgetAllMessages();
    // Writes a message list still waiting for its quiet period, and an answer in flight, now, so
    // readers of the store (the search over every chat) see what the chat shows.
    void flushStoredMessages();
    static void flushAllStoredMessages();
    // The program is quitting: an answer in progress ends as interrupted and everything the
    // chat holds is written now.
    void endForQuit();
    static void endAllForQuit();
    // Whether what this chat writes is still kept: false once its session was deleted, or all
    // were cleared, after the chat began.
    bool mayWrite() const;

    QCoro::Task<> performSendText(std::optional<QString> message = std::nullopt);
    // Asks the question of the answer at `row` again (see regenerate()).
    QCoro::Task<> performRegenerate(int row);
    void performStopGenerate();
    // `path` must name a picked local file.
    void performAddFile(const QString& path);
    void performAddCode(const CodeBlock& code);
    void performQuoteMessage(const MessageResultDO& message);
    QCoro::Task<> performFavoriteMessage(MessageResultDO message);
    // Takes the answer out of the favourites.
    QCoro::Task<> performRemoveFavorite(MessageResultDO message);
    // Moves `step` places through the questions asked (newest first, wrapping around), puts the
    // question reached into the input and returns its answer's text when it has one. What was
    // typed before the walk began comes back when a step down passes the newest question.
    std::optional<QString> performSwitchHistory(int step);
    // An `avatar` beginning with "/" is a local picture, uploaded first; others are ignored.
    QCoro::Task<> performRefreshSession(QString avatar, QString role, QString title);

    // The session's assistant picture, or the local placeholder.
    QString avatar() const;
    // The assistant's suggested messages, else the service's default ones; absent when none.
    std::optional<QList<PresetMessageDO>> presetMessageList() const;

    qint64 sessionId() const { return m_sessionId; }
    StreamValue<SessionDO>& session() { return *m_session; }
    ListValue<MessageResultDO>& messageList() { return *m_messageList; }
    OptionalValue<MessageResultDO>& quotedMessage() { return *m_quotedMessage; }
    Observable<PromptAttachmentDO>& attachment() { return *m_attachment; }
    BoolValue& showPresetMessage() { return *m_showPresetMessage; }
    TextEditController* inputController() const { return m_inputController; }
    ValueHolder<SendingStatus>& sendingStatus() { return m_sendingStatus; }
    ValueHolder<int>& historyIndex() { return m_historyIndex; }
    ValueHolder<bool>& speechImmediatelyHolder() { return m_speechImmediately; }
    CancelToken* cancelToken() const { return m_cancelToken; }
    bool isDisposed() const { return m_disposed; }

    bool isProcessing() const { return m_sendingStatus.value() == SendingStatus::processing; }
    bool speechImmediately() const { return m_speechImmediately.value(); }
    void setSpeechImmediately(bool on);

    // For views: each runs its operation and hands failures to the common error handler.
    Q_INVOKABLE void sendText(const QString& message);
    // Sends the composer's text.
    Q_INVOKABLE void sendInput();
    // The last code block of the newest answer that has code (one coming in included), or "".
    Q_INVOKABLE QString newestAnswerCode() const;
    Q_INVOKABLE void stopGenerate() { performStopGenerate(); }
    Q_INVOKABLE void addFile(const QString& path);
    Q_INVOKABLE void addCode(int languagePosition, const QString& code);
    Q_INVOKABLE void quoteMessage(int row);
    // Makes the answer a favourite, or takes it back when it is one.
    Q_INVOKABLE void favoriteMessage(int row);
    Q_INVOKABLE QVariant switchHistory(int step);
    Q_INVOKABLE void refreshSession(const QString& avatar, const QString& role,
                                    const QString& title);
    // The same send under the loading overlay.
    Q_INVOKABLE void sendTextShowingProgress(const QString& message);
    // Removes one message; the change is stored like any other.
    Q_INVOKABLE void removeMessage(int row);
    // Asks the message list to bring the message keyed `key` into view (a chosen search result);
    // the list calls focusHandled() once it has.
    void focusMessage(const QString& key);
    QString focusedMessageId() const { return m_focusedMessageId; }
    Q_INVOKABLE void focusHandled();
    Q_INVOKABLE void clearQuote();
    Q_INVOKABLE void removeAttachmentFile();
    Q_INVOKABLE void removeAttachmentCode();
    Q_INVOKABLE void setPresetMessageShown(bool shown);

    // Versions. `row` is a row of the messages (newest first).
    // Asks the question of the answer at `row` again, with the context that answer had; the new
    // answer is shown in its place and the earlier ones stay as its other versions.
    Q_INVOKABLE void regenerate(int row);
    // Puts the question at `row` (its text and attachment) into the composer to be edited; the
    // next sendInput() starts a new version of it. What was typed comes back on cancelEdit().
    Q_INVOKABLE void editQuestion(int row);
    Q_INVOKABLE void cancelEdit();
    // Shows the previous (-1) or next (+1) version of the message at `row`, with everything that
    // followed it; stops at the first and the last.
    Q_INVOKABLE void switchBranch(int row, int step);
    QString editingKey() const { return m_editingKey; }
    // Which version of the message at `row` is shown (1-based) and how many there are.
    struct BranchPlace {
        int index = 1;
        int count = 1;
    };
    BranchPlace branchPlace(int row) const;

signals:
    void sendingStatusChanged();
    void speechImmediatelyChanged();
    void sessionChanged();
    // The message list should scroll to its newest message (100 ms, decelerating).
    void scrollToNewestRequested();
    // The composer's input field should take the focus.
    void inputFocusRequested();
    void focusedMessageChanged();
    void editingChanged();
    // An answer ended with a failure other than being stopped, or ended before it was complete
    // (already shown to the user).
    void answerFailed(std::exception_ptr error);

private:
    explicit ChatBLoC(qint64 sessionId);
    ~ChatBLoC() override;

    void release();
    void setSendingStatus(SendingStatus status);
    void _handleMessageChunk(const MessageResultDO& record);
    void _handleMessageError(std::exception_ptr error);
    void _handleMessageReceiveDone(const QString& question);
    // Marks the answer that ended without a finish reason as stopped or interrupted; a stream
    // that just stopped early is told to the user like any failed stream.
    void endAnswer();
    void storeSummary(const QString& question);
    // A 403 inside an answer stream while logged out: there is no login to renew; offer one.
    void reportLoginNeeded();
    // The session as stored now, else this holder's copy (a fresh session not stored yet). Writes
    // start from it: the copy catches up with the store only later, and writing it back would
    // undo what changed meanwhile (the index moving the selection).
    SessionDO storedSession() const;
    void speakAfterAnswer(const QString& text);
    // The first steps of asking: the chat is busy and the attachment's text is built; nothing
    // when the holder went meanwhile (then `this` must not be touched). A failure leaves it idle.
    QCoro::Task<std::optional<QString>> startAsking(PromptAttachmentDO attachment);
    // Opens the answer stream of `question` (as sent), which ends with the summary of `asked`.
    void listenToAnswer(const QString& question, const QList<MessageResultDO>& context,
                        const QString& asked);
    // Shows `tail` (newest first) in place of the rows from the newest down to `row`.
    void showTail(int row, QList<MessageResultDO> tail);
    // The session's summary tells the newest question and answer shown (after a walk).
    void storeShownSummary();
    // Ends the edit mode when the question it edits is in no version any more.
    void leaveEditOfGoneQuestion();
    // The row of the message keyed `key` (its id, "__self__" without one) in `list`, or -1; -1
    // for "".
    static int rowOfKey(const QList<MessageResultDO>& list, const QString& key);
    // Ends the edit mode, putting back what was typed before it when `restore` is set.
    void leaveEdit(bool restore);

    ObservableBase* sessionValue() const { return m_session.get(); }
    ObservableBase* messageListValue() const { return m_messageList.get(); }
    QAbstractItemModel* messagesModel() const { return m_messageList->model(); }
    ObservableBase* quotedMessageValue() const { return m_quotedMessage.get(); }
    ObservableBase* attachmentValue() const { return m_attachment.get(); }
    ObservableBase* showPresetMessageValue() const { return m_showPresetMessage.get(); }
    QVariantList presetMessageVariants() const;

    const qint64 m_sessionId;
    std::unique_ptr<StreamValue<SessionDO>> m_session;
    std::unique_ptr<ListValue<MessageResultDO>> m_messageList;
    QPointer<CancelToken> m_cancelToken;
    ValueHolder<bool> m_speechImmediately{false};
    ValueHolder<int> m_historyIndex{-1};
    QString m_historyDraft; // the input when the walk through the questions began
    QString m_historyShown; // the question the walk put into the input
    TextEditController* m_inputController;
    ValueHolder<SendingStatus> m_sendingStatus{SendingStatus::idle};
    std::unique_ptr<OptionalValue<MessageResultDO>> m_quotedMessage;
    std::unique_ptr<Observable<PromptAttachmentDO>> m_attachment;
    std::unique_ptr<BoolValue> m_showPresetMessage;
    std::function<void()> m_flushStoredMessages;
    QString m_focusedMessageId;
    QString m_editingKey; // the question being edited, "" when none
    // What the composer held before the edit began.
    QString m_editDraft;
    PromptAttachmentDO m_editDraftAttachment;

    // What the answer in progress did so far; each send starts afresh.
    struct AnswerProgress {
        std::optional<MessageResultDO> last; // the newest record received
        bool stopped = false;                // by the user, or by leaving the chat
        bool quitting = false;               // the program ends under it
        std::exception_ptr failure;          // the stream's failure, already shown
        // An answer asked again: the stand-in shown (and kept in flight) until its first record.
        QString standInId;
    };
    AnswerProgress m_progress;
    std::shared_ptr<AnswerSubscription> m_answer;
    Subscription m_sessionFeed;
    // What the chat may still store; shared with its persisted list, which outlives no holder.
    std::shared_ptr<SessionWriteRight> m_writeRight;
    InFlightExchange* m_inFlight = nullptr;
    bool m_disposed = false;
    bool m_forgetting = false; // the answer ending now belongs to cleared conversations
    // Whether the question on its way was asked logged in: a 403 then means an expired login.
    bool m_askedLoggedIn = false;
};
