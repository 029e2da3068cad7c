// Versions of a chat: an answer asked again, a question edited, walking between versions.
#include "chat_bloc.h"
#include "chat_context.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/message_versions.h"
#include "component_data/model/clock.h"
#include "component_data/model/time_stamp.h"
#include "framework/actions.h"
#include "framework/error_handler.h"
#include "framework/failure.h"
#include "framework/logger.h"
#include "in_flight_exchange.h"

#include <QUuid>
#include <algorithm>

namespace {

QCoro::Task<> ignoreResult(QCoro::Task<bool> task) {
    co_await std::move(task);
}

QString keyOf(const MessageResultDO& message) {
    return message.id.value_or(MessageResultDO::selfIdPrefix.toString());
}

// Shown in place of an answer asked again until its first record comes: it carries the earlier
// versions from the first moment, also into the entry in flight.
MessageResultDO standInAnswer() {
    MessageResultDO answer;
    answer.id = QStringLiteral("asked-again/") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    answer.role = QStringLiteral("assistant");
    answer.text = QString();
    answer.detail.emplace().created = Clock::nowMs();
    return answer;
}

} // namespace

int ChatBLoC::rowOfKey(const QList<MessageResultDO>& list, const QString& key) {
    if (key.isEmpty())
        return -1;
    for (int row = 0; row < list.size(); ++row)
        if (keyOf(list.at(row)) == key)
            return row;
    return -1;
}

QCoro::Task<> ChatBLoC::performRegenerate(int row) {
    if (isProcessing())
        throw TextFailure(refusedWhileProcessing);
    const QList<MessageResultDO> list = m_messageList->value().value_or(QList<MessageResultDO>());
    if (row < 0 || row + 1 >= list.size() || list.at(row).isFromMe() ||
        !list.at(row + 1).isFromMe()) {
        L::w(QStringLiteral("没有可再次回答的问题, 跳过: 第 %1 条").arg(row));
        co_return;
    }
    const MessageResultDO question = list.at(row + 1);
    const QString answerKey = keyOf(list.at(row));
    // The context the first answer had: what came before its question, as of its asking.
    const QList<MessageResultDO> context =
        chatContextAsOf(list.mid(row + 2),
                        dateTimeOfStamp(question.detail ? question.detail->created : std::nullopt));

    const std::optional<QString> attachmentText = co_await startAsking(question.attachment());
    if (!attachmentText)
        co_return;
    // Found again: rows may have gone while the attachment was read.
    const QList<MessageResultDO>& now = *m_messageList->value();
    const int answerRow = rowOfKey(now, answerKey);
    if (answerRow < 0 || answerRow + 1 >= now.size() || now.at(answerRow + 1).id != question.id) {
        setSendingStatus(SendingStatus::idle);
        co_return;
    }
    const QString text = question.text.value_or(QString());
    listenToAnswer(*attachmentText + QLatin1Char('\n') + text, context, text);
    const MessageResultDO standIn =
        message_versions::withNewVersion(now.first(answerRow + 1), standInAnswer());
    m_progress.standInId = *standIn.id;
    m_progress.last = message_versions::shownAlone(standIn);
    // Kept before the list stops showing the earlier versions (see foldInFlightExchanges).
    m_inFlight->begin(question, standIn);
    showTail(answerRow, {standIn});
    Prefs::instance().storeAsked(*m_writeRight,
                                 m_session->value().value_or(SessionDO{.id = m_sessionId}),
                                 [&text](SessionDO& stored) { stored.lastSendMessage = text; });
    emit scrollToNewestRequested();
}

void ChatBLoC::regenerate(int row) {
    spawn(ignoreResult(runQuietAction(performRegenerate(row))));
}

void ChatBLoC::editQuestion(int row) {
    if (row < 0 || row >= m_messageList->size() || !m_messageList->at(row).isFromMe())
        return;
    const MessageResultDO& question = m_messageList->at(row);
    if (m_editingKey.isEmpty()) {
        m_editDraft = m_inputController->text();
        m_editDraftAttachment = m_attachment->value().value_or(PromptAttachmentDO{});
    }
    m_editingKey = keyOf(question);
    m_inputController->setText(question.text.value_or(QString()));
    m_attachment->add(question.attachment());
    emit editingChanged();
    emit inputFocusRequested();
}

void ChatBLoC::cancelEdit() {
    leaveEdit(/*restore=*/true);
}

void ChatBLoC::leaveEdit(bool restore) {
    if (m_editingKey.isEmpty())
        return;
    m_editingKey.clear();
    if (restore) {
        m_inputController->setText(m_editDraft);
        m_attachment->add(m_editDraftAttachment);
    }
    m_editDraft.clear();
    m_editDraftAttachment = {};
    emit editingChanged();
}

void ChatBLoC::switchBranch(int row, int step) {
    if (row < 0 || row >= m_messageList->size())
        return;
    // The answer coming in is among the rows a walk replaces.
    if (isProcessing()) {
        handleError(std::make_exception_ptr(TextFailure(refusedWhileProcessing)));
        return;
    }
    QList<MessageResultDO> tail =
        message_versions::walked(m_messageList->value()->first(row + 1), step);
    if (tail.isEmpty())
        return;
    showTail(row, std::move(tail));
    storeShownSummary(); // the session list tells the conversation shown
}

void ChatBLoC::showTail(int row, QList<MessageResultDO> tail) {
    m_messageList->removeRows(0, row + 1);
    m_messageList->insertAt(0, std::move(tail));
}

void ChatBLoC::storeShownSummary() {
    // As at an answer's end: the newest question, and the newest message when it answers it.
    const QList<MessageResultDO>& list = *m_messageList->value();
    const auto question = std::find_if(list.begin(), list.end(),
                                       [](const MessageResultDO& m) { return m.isFromMe(); });
    const QString asked = question != list.end() ? question->text.value_or(QString()) : QString();
    const QString answer = !list.isEmpty() && !list.first().isFromMe()
                               ? list.first().text.value_or(QString())
                               : QString();
    Prefs::instance().storeAsked(*m_writeRight,
                                 m_session->value().value_or(SessionDO{.id = m_sessionId}),
                                 [&](SessionDO& stored) {
                                     stored.lastSendMessage = asked;
                                     stored.lastReceiveMessage = answer;
                                 });
}

void ChatBLoC::removeMessage(int row) {
    if (row < 0 || row >= m_messageList->size())
        return;
    QList<MessageResultDO> neighbour =
        message_versions::withoutShown(m_messageList->value()->first(row + 1));
    if (neighbour.isEmpty()) {
        m_messageList->removeAt(row);
        leaveEditOfGoneQuestion();
        return;
    }
    if (isProcessing()) {
        handleError(std::make_exception_ptr(TextFailure(refusedWhileProcessing)));
        return;
    }
    // Only the version shown goes (with what followed it there); its neighbour is shown.
    showTail(row, std::move(neighbour));
    storeShownSummary();
    leaveEditOfGoneQuestion();
}

void ChatBLoC::leaveEditOfGoneQuestion() {
    if (m_editingKey.isEmpty())
        return;
    const QList<MessageResultDO>& list = *m_messageList->value();
    if (rowOfKey(list, m_editingKey) >= 0 || message_versions::revealing(list, m_editingKey))
        return;
    // Nothing is left to make a version of; what was typed into the edit stays in the composer.
    leaveEdit(/*restore=*/false);
}

ChatBLoC::BranchPlace ChatBLoC::branchPlace(int row) const {
    if (row < 0 || row >= m_messageList->size())
        return {};
    const message_versions::Place place = message_versions::placeOf(m_messageList->at(row));
    return {place.index, place.count};
}
