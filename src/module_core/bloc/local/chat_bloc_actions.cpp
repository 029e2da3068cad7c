// The small operations of a chat: attachments, quotes, favourites, history, session settings.
#include "chat_bloc.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/api.h"
#include "component_data/model/chat/favorite_origin.h"
#include "component_data/model/chat/message_versions.h"
#include "component_data/model/clock.h"
#include "component_ui/media/picked_files.h"
#include "framework/actions.h"
#include "framework/failure.h"
#include "framework/logger.h"
#include "framework/toasts.h"
#include "module_core/router/navigator.h"

namespace {

// Carries out the chat's small commands, taken from the user as plain values or list rows and
// turned into changes of the chat's state, the store or the server. Commands that finish at once
// change the attachment, quote or composer directly. Those that wait on storage or network are
// coroutines: runAction wraps them, ignoreResult drops the bool it yields, and spawn starts them.
// The attachment and the quote stay set until a send takes and resets them, while the history walk
// keeps its index, draft and last shown text between calls.
QCoro::Task<> ignoreResult(QCoro::Task<bool> task) {
    co_await std::move(task);
}

} // namespace

void ChatBLoC::performAddFile(const QString& path) {
    if (path.isEmpty())
        throw TextFailure(QStringLiteral("无法读取所选文件的路径"));
    // Starts from the current attachment so that code already added survives; a second file
    // replaces the first.
    PromptAttachmentDO attachment = m_attachment->value().value_or(PromptAttachmentDO{});
    attachment.file = QFileInfo(path);
    m_attachment->add(std::move(attachment));
}

void ChatBLoC::performAddCode(const CodeBlock& code) {
    PromptAttachmentDO attachment = m_attachment->value().value_or(PromptAttachmentDO{});
    attachment.code = code;
    m_attachment->add(std::move(attachment));
}

void ChatBLoC::performQuoteMessage(const MessageResultDO& message) {
    m_quotedMessage->add(message);
    emit inputFocusRequested();
}

QCoro::Task<> ChatBLoC::performFavoriteMessage(MessageResultDO message) {
    // The stored copy knows its chat, so the favourites view can open it there.
    co_await Prefs::instance().saveFavorite(
        FavoriteOrigin::mark(std::move(message), m_sessionId, Clock::nowMs()));
    Toasts::instance()->show(QStringLiteral("收藏成功"));
}

QCoro::Task<> ChatBLoC::performRemoveFavorite(MessageResultDO message) {
    // The fallback key must stay the same as in favoriteMessage, which looks the message up by it
    // before choosing to remove.
    co_await Prefs::instance().removeFavorite(message.id.value_or(QStringLiteral("__self__")));
    Toasts::instance()->show(favoriteRemoved);
}

// Walks the user's own questions, a positive step towards older ones, and puts the one reached
// into the composer. Index -1 means no walk is under way, so a first step of 1 lands on 0, the
// newest question.
std::optional<QString> ChatBLoC::performSwitchHistory(int step) {
    const QList<MessageResultDO>& list = *m_messageList->value();
    QList<int> questionRows; // newest first, like the list
    for (int row = 0; row < list.size(); ++row)
        if (list.at(row).isFromMe())
            questionRows << row;
    if (questionRows.isEmpty())
        return std::nullopt;
    // A recalled question that was edited is a new draft: the walk starts again from it.
    const QString typed = m_inputController->text();
    if (m_historyIndex.value() != -1 && typed != m_historyShown)
        m_historyIndex.set(-1);
    // Saved only when a walk starts; on later steps the composer holds a recalled question, which
    // would overwrite the draft.
    if (m_historyIndex.value() == -1)
        m_historyDraft = typed;
    // Walking down past the newest question gives the draft back.
    if (m_historyIndex.value() == 0 && step < 0 && !m_historyDraft.trimmed().isEmpty()) {
        // With a draft "abc" and index 0, a step of -1 ends the walk and shows "abc" again. A
        // blank draft is not given back, and the step wraps round instead.
        m_historyIndex.set(-1);
        m_inputController->setText(m_historyDraft);
        return std::nullopt;
    }
    const int count = int(questionRows.size());
    // The second modulo keeps the position in range, since % in C++ can give a negative result.
    // With 3 questions, index 0 and step -1 give (-1 + 3) % 3 = 2, the oldest; index 2 and step 1
    // give 0.
    const int position = ((m_historyIndex.value() + step) % count + count) % count;
    m_historyIndex.set(position);
    const int questionRow = questionRows.at(position);
    const MessageResultDO& question = list.at(questionRow);
    // Remembered exactly as put into the composer, so the next call can tell an untouched recall
    // from an edited one.
    m_historyShown = question.displayText().trimmed();
    m_inputController->setText(m_historyShown);
    // The answer is the question's newer neighbour.
    const MessageResultDO* answer = questionRow > 0 ? &list.at(questionRow - 1) : nullptr;
    L::i(QStringLiteral("发送内容: ") + question.text.value_or(QString()) +
         QStringLiteral(", 响应内容: ") +
         (answer ? answer->text.value_or(QStringLiteral("null")) : QStringLiteral("null")));
    // The newer neighbour may be another question when this one got no answer; then there is
    // nothing to return.
    if (answer && !answer->isFromMe())
        return answer->displayText();
    return std::nullopt;
}

// Prefers the stored session, then the one this chat holds, then a bare one with only the id, so
// callers always have a session to edit.
SessionDO ChatBLoC::storedSession() const {
    return Prefs::instance()
        .getSession(m_sessionId)
        .value_or(m_session->value().value_or(SessionDO{.id = m_sessionId}));
}

// The texts are taken by value because the coroutine may still need them after the caller's
// strings are gone.
QCoro::Task<> ChatBLoC::performRefreshSession(QString avatar, QString role, QString title) {
    SessionDO session = storedSession();
    session.title = title;
    session.prompt().content = role;
    // Only a local path is uploaded; any other value, an empty one included, leaves the session's
    // avatar as it was. If the upload throws, nothing is stored and the picked file is not
    // released.
    if (avatar.startsWith(QLatin1Char('/'))) {
        // Named, not a temporary: GCC 12 destroys a braced temporary in a co_await twice.
        FilePart picture{.path = avatar, .bytes = std::nullopt};
        const ImageDO uploaded = co_await Api::instance().postPublicUploadImage(std::move(picture));
        session.prompt().avatar = uploaded.url;
        releasePickedFile(avatar); // sent: the picked copy has done its work
    }
    // A session deleted while its picture went up stays deleted.
    if (!mayWrite())
        co_return;
    // The store's live query brings the stored session back into `session`.
    co_await Prefs::instance().editSession(session);
}

void ChatBLoC::addFile(const QString& path) {
    try {
        performAddFile(path);
    } catch (...) {
        // The empty path failure ends here instead of reaching the caller.
        handleError(std::current_exception());
    }
}

void ChatBLoC::addCode(int languagePosition, const QString& code) {
    performAddCode(CodeBlock{.language = codeLanguageAt(languagePosition), .code = code});
}

void ChatBLoC::quoteMessage(int row) {
    if (row >= 0 && row < m_messageList->size())
        performQuoteMessage(m_messageList->at(row));
}

void ChatBLoC::favoriteMessage(int row) {
    if (row < 0 || row >= m_messageList->size())
        return;
    // This reference points into the list, but both coroutines take their message by value, so
    // later list changes do not affect them.
    const MessageResultDO& message = m_messageList->at(row);
    // The star shows whether the answer is a favourite; pressing it again takes it back.
    if (Prefs::instance().isFavorite(message.id.value_or(QStringLiteral("__self__"))))
        spawn(ignoreResult(runAction(performRemoveFavorite(message))));
    else
        spawn(
            ignoreResult(runAction(performFavoriteMessage(message_versions::shownAlone(message)))));
}

QVariant ChatBLoC::switchHistory(int step) {
    const std::optional<QString> answer = performSwitchHistory(step);
    // An invalid QVariant means no answer to show, which differs from a valid one holding an empty
    // text.
    return answer ? QVariant(*answer) : QVariant();
}

void ChatBLoC::refreshSession(const QString& avatar, const QString& role, const QString& title) {
    spawn(ignoreResult(runAction(performRefreshSession(avatar, role, title))));
}

void ChatBLoC::sendTextShowingProgress(const QString& message) {
    spawn(ignoreResult(runAction(performSendText(message))));
}

void ChatBLoC::clearQuote() {
    // Adds an empty quote, which performSendText reads the same way as no value at all.
    m_quotedMessage->add(std::nullopt);
}

void ChatBLoC::removeAttachmentFile() {
    PromptAttachmentDO attachment = m_attachment->value().value_or(PromptAttachmentDO{});
    // Clears only the file, so attached code stays for the next send.
    attachment.file.reset();
    m_attachment->add(std::move(attachment));
}

void ChatBLoC::removeAttachmentCode() {
    PromptAttachmentDO attachment = m_attachment->value().value_or(PromptAttachmentDO{});
    attachment.code.reset();
    m_attachment->add(std::move(attachment));
}

void ChatBLoC::setPresetMessageShown(bool shown) {
    m_showPresetMessage->add(shown);
}

void ChatBLoC::reportLoginNeeded() {
    Toasts::instance()->show(QStringLiteral("请先登录后再提问"));
    Navigator::instance()->push(QStringLiteral("/user/login"));
}
