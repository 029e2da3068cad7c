/*
 * Finds or creates a chat's holder by session id, wires its values to the store, and ends its
 * answer when the chat is left, cleared or quit. Those three paths set their flags before
 * cancelling m_answer, because the cancel delivers the end of the answer inside the call. The
 * persisted list and the in-flight exchange share the holder's write right, so neither needs
 * telling when it is replaced. Once release() has set m_disposed, flushing, quitting and
 * forgetting do nothing.
 */
#include "chat_bloc.h"

#include "answer_subscription.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/message_versions.h"
#include "component_vendor/text_to_speech/text_to_speech.h"
#include "framework/actions.h"
#include "framework/heap_trim.h"
#include "framework/logger.h"
#include "framework/persist/persisted.h"
#include "in_flight_exchange.h"
#include "markdown_parser.h"
#include "module_core/bloc/global/remote_config_bloc.h"
#include "stored_message_list.h"

#include <QHash>
#include <QTimer>

namespace {

// The pointers own nothing. release() removes a holder's entry before the object is deleted, so
// find() does not return a deleted one.
QHash<qint64, ChatBLoC*>& registry() {
    static QHash<qint64, ChatBLoC*> holders;
    return holders;
}

QString messageListKey(qint64 sessionId) {
    return ChatBLoC::messageListPrefix + QString::number(sessionId);
}

} // namespace

ChatBLoC* ChatBLoC::of(qint64 sessionId) {
    if (ChatBLoC* existing = find(sessionId))
        return existing;
    auto* created = new ChatBLoC(sessionId);
    registry().insert(sessionId, created);
    return created;
}

ChatBLoC* ChatBLoC::find(qint64 sessionId) {
    return registry().value(sessionId, nullptr);
}

// The in-flight exchange's check copies m_writeRight, so the class must declare that member before
// m_inFlight: members are initialised in declaration order. The copy points to the same right, so
// one assigned through the pointer by forgetMessages() counts there too.
ChatBLoC::ChatBLoC(qint64 sessionId)
    : m_sessionId(sessionId)
    , m_session(std::make_unique<StreamValue<SessionDO>>(QStringLiteral("会话信息")))
    , m_messageList(std::make_unique<ListValue<MessageResultDO>>(
          QString(), QList<MessageResultDO>(), ObservableOptions{.acceptEmpty = true}))
    , m_cancelToken(new CancelToken(this))
    , m_inputController(new TextEditController(this))
    , m_quotedMessage(std::make_unique<OptionalValue<MessageResultDO>>(QStringLiteral("引用消息")))
    , m_attachment(std::make_unique<Observable<PromptAttachmentDO>>(
          QStringLiteral("prompt附件"), PromptAttachmentDO{},
          ObservableOptions{.acceptEmpty = true}))
    , m_showPresetMessage(std::make_unique<BoolValue>(QStringLiteral("显示预设话术"), false))
    , m_writeRight(std::make_shared<SessionWriteRight>(Prefs::instance().takeWriteRight(sessionId)))
    , m_inFlight(new InFlightExchange(
          sessionId, [right = m_writeRight] { return Prefs::instance().holds(*right); }, this)) {
    m_sessionFeed = m_session->listen([this](const SessionDO&) { emit sessionChanged(); });
}

ChatBLoC::~ChatBLoC() {
    release();
}

void ChatBLoC::setUpSession(const SessionDO& seed) {
    // The seed goes in before the binding, so that the store's copy replaces the seed and not the
    // other way round.
    m_session->add(seed);
    m_session->bind(Prefs::instance().sessionById(m_sessionId));
}

void ChatBLoC::setUpMessageList() {
    auto* stored = persist<QList<MessageResultDO>>(
        *m_messageList, messageListKey(m_sessionId),
        {.reader =
             [key = messageListKey(m_sessionId)](const Json& json) {
                 return readStoredMessageList(json, key, *ValueStore::current());
             },
         .writer =
             [](const QList<MessageResultDO>& list) { return MessageResultDO::toJsonList(list); },
         .quietPeriod = std::chrono::milliseconds(500),
         .mayWrite = [right = m_writeRight] { return Prefs::instance().holds(*right); }});
    // The guarded pointer turns a flush into nothing once the persisting object is gone.
    m_flushStoredMessages = [stored = QPointer(stored)] {
        if (stored)
            stored->flush();
    };
}

void ChatBLoC::flushStoredMessages() {
    if (m_disposed)
        return;
    // Empty until setUpMessageList() has run, and calling an empty std::function throws.
    if (m_flushStoredMessages)
        m_flushStoredMessages();
    m_inFlight->writeNow();
}

void ChatBLoC::flushAllStoredMessages() {
    // values() is a copy, so a holder that leaves the registry meanwhile does not disturb the
    // loop.
    for (ChatBLoC* holder : registry().values())
        holder->flushStoredMessages();
}

bool ChatBLoC::mayWrite() const {
    return Prefs::instance().holds(*m_writeRight);
}

void ChatBLoC::endForQuit() {
    if (m_disposed)
        return;
    if (m_answer && m_answer->isActive()) {
        // Must be set before the cancel, which runs the end of the answer before it returns.
        m_progress.quitting = true;
        m_answer->cancel(); // the end of the answer runs now and stores it
    }
    if (m_cancelToken)
        m_cancelToken->cancel();
    // Comes last, so that what the ending answer changed is written as well.
    flushStoredMessages();
}

void ChatBLoC::endAllForQuit() {
    for (ChatBLoC* holder : registry().values())
        holder->endForQuit();
}

void ChatBLoC::focusMessage(const QString& key) {
    // A message in a version not shown (a favourite kept from an earlier answer) is shown by
    // walking to its version; never under an answer coming in, which such a walk would replace.
    if (m_messageList && m_messageList->value() && !isProcessing()) {
        if (auto revealed = message_versions::revealing(*m_messageList->value(), key)) {
            showTail(revealed->row, std::move(revealed->tail));
            storeShownSummary();
        }
    }
    // Set even when no other version had to be shown, and after the walk, so the message's row is
    // in place when the list hears the signal.
    m_focusedMessageId = key;
    emit focusedMessageChanged();
}

void ChatBLoC::focusHandled() {
    if (m_focusedMessageId.isEmpty())
        return;
    m_focusedMessageId.clear();
    emit focusedMessageChanged();
}

void ChatBLoC::init() {
    QTimer::singleShot(presetPanelDelayMs, this, [this] {
        // The timer is dropped only when the object is destroyed; between dispose() and the
        // deferred deletion it can still fire. The conditions are read at that point, so messages
        // or suggestions that arrived during the delay count.
        if (m_disposed)
            return;
        const bool show = presetMessageList().has_value() && m_messageList->size() == 0;
        m_showPresetMessage->add(show);
    });
}

void ChatBLoC::dispose() {
    if (m_disposed)
        return;
    L::i(QStringLiteral("ChatBLoC开始销毁"));
    release();
    // Deferred, because callers further up the stack may still be using the holder. The
    // destructor's own release() then returns at once.
    deleteLater();
    trimHeapSoon(); // the chat's messages and its view's items are freed by then
}

void ChatBLoC::forgetMessages() {
    if (m_disposed)
        return;
    // True just while the cancels below run, so that the end of the answer delivered there can be
    // told from an ordinary one.
    m_forgetting = true;
    m_progress.stopped = true;
    if (m_answer)
        m_answer->cancel(); // delivers the end now
    if (m_cancelToken)
        m_cancelToken->cancel();
    m_forgetting = false;
    m_quotedMessage->reset();
    leaveEdit(/*restore=*/true); // the question edited is gone
    m_messageList->reset();      // also drops a write still in its quiet period
    // What the chat holds from now on is a new conversation, kept like any other.
    *m_writeRight = Prefs::instance().takeWriteRight(m_sessionId);
}

void ChatBLoC::forgetAllMessages() {
    for (ChatBLoC* holder : registry().values())
        holder->forgetMessages();
}

void ChatBLoC::release() {
    if (m_disposed)
        return;
    // Set first, so that a dispose() or flush reached from the steps below returns at once instead
    // of running the teardown twice.
    m_disposed = true;
    TextToSpeech::instance().stop();
    if (registry().value(m_sessionId) == this)
        registry().remove(m_sessionId);
    // Ending the subscription still runs the end-of-answer step, which stores the summary.
    m_progress.stopped = true;
    if (m_answer)
        m_answer->cancel();
    if (m_cancelToken)
        m_cancelToken->cancel();
    // Cancelled before the session value is unbound and closed, so the teardown emits no
    // sessionChanged().
    m_sessionFeed.cancel();
    m_session->unbind();
    m_session->close();
    m_messageList->close(); // a write still in its quiet period happens now
    m_quotedMessage->close();
    m_attachment->close();
    m_showPresetMessage->close();
    m_sendingStatus.release();
    m_historyIndex.release();
}

QString ChatBLoC::avatar() const {
    const auto& session = m_session->value();
    if (session && session->systemPrompt)
        return session->systemPrompt->avatarOrPlaceholder();
    return PromptDO().avatarOrPlaceholder();
}

// The first non-empty list wins: the assistant's own, then the remote one. An empty list counts as
// absent, so a result with a value holds at least one suggestion, which init() relies on.
std::optional<QList<PresetMessageDO>> ChatBLoC::presetMessageList() const {
    const auto& session = m_session->value();
    if (session && session->systemPrompt && !session->systemPrompt->presetMessageList().isEmpty())
        return session->systemPrompt->presetMessageList();
    const auto& remote = RemoteConfigBLoC::instance()->presetMessageList().value();
    // Two levels are checked before the list is read, since either the outer value or the one
    // inside it may be absent.
    if (remote && *remote && !(*remote)->isEmpty())
        return **remote;
    return std::nullopt;
}

QVariantList ChatBLoC::presetMessageVariants() const {
    return toVariant(presetMessageList().value_or(QList<PresetMessageDO>())).toList();
}

void ChatBLoC::setSendingStatus(SendingStatus status) {
    if (m_sendingStatus.value() == status)
        return;
    m_sendingStatus.set(status);
    emit sendingStatusChanged();
}

void ChatBLoC::setSpeechImmediately(bool on) {
    if (m_speechImmediately.value() == on)
        return;
    m_speechImmediately.set(on);
    emit speechImmediatelyChanged();
}

QString ChatBLoC::newestAnswerCode() const {
    // Newest first.
    for (int row = 0; row < m_messageList->size(); ++row) {
        const MessageResultDO& message = m_messageList->at(row);
        if (message.isFromMe())
            continue;
        if (QString code = markdownLastCode(message.text.value_or(QString())); !code.isEmpty())
            return code;
    }
    return {};
}
