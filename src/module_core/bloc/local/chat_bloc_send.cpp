// Sending a question and following its streamed answer.
#include "answer_subscription.h"
#include "chat_bloc.h"
#include "chat_context.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/api.h"
#include "component_data/model/chat/message_versions.h"
#include "component_vendor/text_to_speech/text_to_speech.h"
#include "framework/actions.h"
#include "framework/error_handler.h"
#include "framework/failure.h"
#include "framework/heap_trim.h"
#include "framework/interface_language.h"
#include "framework/logger.h"
#include "in_flight_exchange.h"
#include "markdown_parser.h"
#include "module_core/account/biz.h"

namespace {

const QString noId = MessageResultDO::selfIdPrefix.toString();

QCoro::Task<> ignoreResult(QCoro::Task<bool> task) {
    co_await std::move(task);
}

} // namespace

QCoro::Task<> ChatBLoC::performSendText(std::optional<QString> given) {
    if (isProcessing())
        throw TextFailure(refusedWhileProcessing);
    const QString message = given.value_or(m_inputController->text());
    if (message.trimmed().isEmpty()) {
        L::w(QStringLiteral("未输入内容, 跳过发送消息"));
        co_return;
    }
    // A question being edited that a walk took out of sight is shown again: the new version
    // goes beside it, as the composer's bar says.
    if (!m_editingKey.isEmpty() && m_messageList->value())
        if (auto revealed = message_versions::revealing(*m_messageList->value(), m_editingKey))
            showTail(revealed->row, std::move(revealed->tail));
    // An edited question goes with what came before the question it is a version of.
    const QList<MessageResultDO> shown = m_messageList->value().value_or(QList<MessageResultDO>());
    const int edited = rowOfKey(shown, m_editingKey);
    const QList<MessageResultDO> context =
        chatContext(edited >= 0 ? shown.mid(edited + 1) : shown,
                    m_quotedMessage->value().value_or(std::nullopt));
    const PromptAttachmentDO attachment = m_attachment->value().value_or(PromptAttachmentDO{});

    // An attachment that cannot be read fails the send before anything is asked or added; the
    // chat goes back to idle and keeps the attachment so the user can change it.
    const std::optional<QString> attachmentText = co_await startAsking(attachment);
    if (!attachmentText)
        co_return;

    listenToAnswer(*attachmentText + QLatin1Char('\n') + message, context, message);

    MessageResultDO asked = MessageResultDO::fromMe(message, attachment);
    // Found again: rows may have gone while the attachment was read.
    const int row = rowOfKey(*m_messageList->value(), m_editingKey);
    if (row >= 0)
        asked = message_versions::withNewVersion(m_messageList->value()->first(row + 1), asked);
    // The question is kept the moment it is sent: a fresh chat's session is stored with it, so
    // the chat is listed, and found again after any end of the program. A new version is kept
    // with the ones before it, before the list stops showing them.
    m_inFlight->begin(asked);
    if (row >= 0)
        m_messageList->removeRows(0, row + 1);
    m_messageList->insertAt(0, asked);
    Prefs::instance().storeAsked(
        *m_writeRight, m_session->value().value_or(SessionDO{.id = m_sessionId}),
        [&message](SessionDO& stored) { stored.lastSendMessage = message; });
    if (m_editingKey.isEmpty())
        m_inputController->setText(QString());
    m_quotedMessage->reset();
    m_attachment->reset();
    leaveEdit(/*restore=*/true); // what was typed before the edit is not lost to it
    emit scrollToNewestRequested();
}

QCoro::Task<std::optional<QString>> ChatBLoC::startAsking(PromptAttachmentDO attachment) {
    setSendingStatus(SendingStatus::processing);
    m_askedLoggedIn = gLoggedIn();
    if (m_cancelToken)
        m_cancelToken->deleteLater();
    m_cancelToken = new CancelToken(this);
    QPointer<ChatBLoC> alive = this;
    QString attachmentText;
    try {
        attachmentText = co_await attachment.buildPrompt();
    } catch (...) {
        if (alive)
            setSendingStatus(SendingStatus::idle);
        throw;
    }
    if (!alive || m_disposed)
        co_return std::nullopt;
    co_return attachmentText;
}

void ChatBLoC::listenToAnswer(const QString& question, const QList<MessageResultDO>& context,
                              const QString& asked) {
    const auto& session = m_session->value();
    const QString systemPrompt = session && session->systemPrompt
                                     ? session->systemPrompt->content.value_or(QString())
                                     : QString();
    // The handlers run only while this holder lives: release() cancels the subscription.
    m_progress = {};
    m_answer = AnswerSubscription::listen(
        ApiX::sendChat(question, m_cancelToken, context, systemPrompt),
        {.record = [this](const MessageResultDO& record) { _handleMessageChunk(record); },
         .error = [this](std::exception_ptr error) { _handleMessageError(error); },
         .done = [this, asked] { _handleMessageReceiveDone(asked); }});
}

void ChatBLoC::performStopGenerate() {
    if (isProcessing())
        m_progress.stopped = true;
    if (m_cancelToken)
        m_cancelToken->cancel();
}

void ChatBLoC::_handleMessageChunk(const MessageResultDO& record) {
    m_progress.last = record;
    const QList<MessageResultDO>& list = *m_messageList->value();
    int found = rowOfKey(list, record.id.value_or(noId));
    // Its first record takes the place of the stand-in.
    if (found < 0 && !record.isFromMe() && !m_progress.standInId.isEmpty()) {
        found = rowOfKey(list, std::exchange(m_progress.standInId, QString()));
    }
    // Kept before it is shown: what the user sees is never newer than what the store has
    // on its way.
    if (!record.isFromMe())
        m_inFlight->update(record);
    // Each record carries the whole answer so far, so replacing the row grows the answer.
    if (record.isFromMe() || found < 0) {
        m_messageList->insertAt(0, record);
        return;
    }
    // An answer asked again keeps the earlier versions on its row: they move from the row
    // replaced to the new record (a long chat's versions are not copied for every line).
    m_messageList->changeAt(found, [&record](MessageResultDO& row) {
        std::optional<nlohmann::ordered_json> versions;
        if (row.extension.is_object() && row.extension.contains(message_versions::key))
            versions = std::move(row.extension[message_versions::key]);
        row = record;
        if (versions) {
            if (!row.extension.is_object())
                row.extension = nlohmann::ordered_json::object();
            row.extension[message_versions::key] = std::move(*versions);
        }
    });
}

void ChatBLoC::_handleMessageError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const BizException& failure) {
        // Logged out there is no login to renew: say that one is needed and offer it.
        if (failure.code == QLatin1String("403") && !m_askedLoggedIn) {
            m_progress.failure = error;
            reportLoginNeeded();
            emit answerFailed(error);
            return;
        }
    } catch (const HttpProtocolFailure&) {
        L::w(QStringLiteral("发生Http异常 ") + failureText(error));
    } catch (const HttpFailure& failure) {
        L::w(QStringLiteral("发生未处理异常 ") + failureText(error));
        if (failure.kind == HttpFailure::Kind::Cancel) {
            m_progress.stopped = true; // the user's own stop is not an error to show
            return;
        }
    } catch (...) {
        L::w(QStringLiteral("发生未处理异常 ") + failureText(error));
    }
    // A broken connection or a time-out would otherwise leave the user with no answer and no
    // word why.
    m_progress.failure = error;
    handleError(error);
    emit answerFailed(error);
}

void ChatBLoC::endAnswer() {
    const AnswerProgress progress = std::exchange(m_progress, {});
    const std::optional<MessageResultDO>& last = progress.last;
    if (last && last->detail && last->detail->isFinished())
        return;
    MessageResultDO::EarlyEnd end = MessageResultDO::EarlyEnd::stopped;
    QString reason;
    if (progress.quitting) {
        end = MessageResultDO::EarlyEnd::interrupted; // what the next start shows it as
    } else if (progress.failure || !progress.stopped) {
        end = MessageResultDO::EarlyEnd::interrupted;
        std::exception_ptr failure = progress.failure;
        if (!failure) {
            // The body ended cleanly but too early (a connection cut at a line boundary can
            // look like a whole answer): never show such an answer as finished.
            failure = std::make_exception_ptr(HttpFailure(
                HttpFailure::Kind::ConnectionError,
                QStringLiteral("The answer stream ended before the answer was complete")));
            L::w(QStringLiteral("回答没有结束标记, 数据流已结束: 回答不完整"));
            handleError(failure);
            emit answerFailed(failure);
        }
        reason = toastTextFor(failure, InterfaceLanguage::isEnglish()).text;
    }
    if (!last || last->isFromMe())
        return;
    const QList<MessageResultDO>& list = *m_messageList->value();
    for (int row = 0; row < list.size(); ++row) {
        if (list.at(row).id == last->id) {
            MessageResultDO answer = list.at(row);
            answer.setEarlyEnd(end, reason);
            m_messageList->replaceAt(row, answer);
            return;
        }
    }
}

void ChatBLoC::_handleMessageReceiveDone(const QString& question) {
    L::i(QStringLiteral("处理消息接收完毕: ") + question);
    endAnswer();
    trimHeapSoon(); // the answer's line by line copies are freed by now
    if (!m_disposed)
        setSendingStatus(SendingStatus::idle);
    if (m_forgetting) {
        m_inFlight->end();
        return;
    }
    // The list and then the summary take the exchange before its own entry goes: an end of the
    // program between them leaves the entry, folded again at the next start.
    if (m_flushStoredMessages)
        m_flushStoredMessages();
    storeSummary(question);
    m_inFlight->end();
    // A chat whose screen has closed keeps quiet: its answer may end only because it was closed.
    if (m_speechImmediately.value() && !m_disposed) {
        const auto& list = *m_messageList->value();
        const auto answer = std::find_if(list.begin(), list.end(),
                                         [](const MessageResultDO& m) { return !m.isFromMe(); });
        speakAfterAnswer(answer != list.end() ? markdownPlainText(answer->text.value_or(QString()))
                                              : question);
    }
}

void ChatBLoC::storeSummary(const QString& question) {
    // The answer to this question is the newest message; a question that got none (it failed)
    // is not paired with an older answer.
    const auto& list = *m_messageList->value();
    const bool answered = !list.isEmpty() && !list.first().isFromMe();
    const QString answer = answered ? list.first().text.value_or(QString()) : QString();
    // Starts from the stored session (the index may have moved the selection meanwhile), and
    // only updates one: a session deleted or cleared while it answered stays gone.
    Prefs::instance().storeAnswered(*m_writeRight, [&](SessionDO& session) {
        session.lastSendMessage = question;
        session.lastReceiveMessage = answer;
        session.incrementMessageCount();
    });
}

void ChatBLoC::speakAfterAnswer(const QString& text) {
    QPointer<ChatBLoC> alive = this;
    spawn([](QString text, QPointer<ChatBLoC> alive) -> QCoro::Task<> {
        co_await TextToSpeech::instance().speak(text);
        if (alive)
            alive->setSpeechImmediately(false);
    }(text, alive));
}

// The tasks are made outside any coroutine: GCC 12 mishandles temporaries (the optional made
// from the text) inside co_await expressions.
void ChatBLoC::sendText(const QString& message) {
    spawn(ignoreResult(runQuietAction(performSendText(message))));
}

void ChatBLoC::sendInput() {
    spawn(ignoreResult(runQuietAction(performSendText())));
}
