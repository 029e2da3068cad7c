#include "chats.h"

#include "component_data/model/chat/session_do.h"
#include "component_data/model/enums/code_language.h"
#include "component_vendor/text_to_speech/text_to_speech.h"
#include "framework/actions.h"
#include "framework/json_variant.h"
#include "markdown_parser.h"
#include "module_core/bloc/local/chat_bloc.h"

#include "framework/logger.h"
#include "module_core/router/navigator.h"

#include <QJSEngine>
#include <QTimer>
#include <cmath>

namespace {

// Numbers from QML arrive as doubles; the records read whole numbers as integers.
Json wholeNumbersAsIntegers(Json json) {
    if (json.is_number_float() && std::trunc(json.get<double>()) == json.get<double>())
        return Json(static_cast<qint64>(json.get<double>()));
    if (json.is_structured())
        for (Json& item : json)
            item = wholeNumbersAsIntegers(std::move(item));
    return json;
}

SessionDO sessionOf(const QVariantMap& session) {
    if (session.isEmpty())
        return SessionDO::newSession();
    try {
        SessionDO record = SessionDO::fromJson(wholeNumbersAsIntegers(variantToJson(session)));
        if (!record.id)
            record.id = SessionDO::newSession().id;
        return record;
    } catch (const std::exception& e) {
        L::w(QStringLiteral("会话参数无法读取, 改用新会话: ") + QString::fromUtf8(e.what()));
        return SessionDO::newSession();
    }
}

} // namespace

Chats* Chats::instance() {
    static Chats* chats = new Chats;
    return chats;
}

Chats* Chats::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

ChatBLoC* Chats::open(QVariantMap session, QString message, bool speechImmediately) {
    const SessionDO record = sessionOf(session);
    const qint64 id = *record.id;
    ChatBLoC* chat = ChatBLoC::of(id);
    // Holders end by dispose() only: the views' script engine must never collect one, also
    // while no view holds it (kept across a change of the frame's form).
    QJSEngine::setObjectOwnership(chat, QJSEngine::CppOwnership);
    if (m_views[chat]++ == 0)
        connect(chat, &QObject::destroyed, this, [this, chat] { m_views.remove(chat); });
    if (speechImmediately)
        chat->setSpeechImmediately(true);
    // A second view of a live holder shares its state; set-up and start happen once.
    if (!chat->session().hasValue()) {
        chat->setUpSession(record);
        chat->setUpMessageList();
        chat->init();
    }
    if (const QString focus = m_pendingFocus.take(id); !focus.isEmpty())
        chat->focusMessage(focus);
    // A blank message only logs a warning; a chat opened again while it answers (in the other
    // form of the frame) is not asked to send at all.
    if (!(chat->isProcessing() && message.trimmed().isEmpty()))
        chat->sendText(message);
    return chat;
}

void Chats::focusMessage(qint64 sessionId, const QString& messageKey) {
    // A live holder's views follow it at once; one that no view counts as showing may be
    // replaced by a fresh holder before a view comes, so the next open() is told as well.
    ChatBLoC* live = ChatBLoC::find(sessionId);
    if (live && !live->isDisposed())
        live->focusMessage(messageKey);
    if (live && m_views.value(live) > 0)
        m_pendingFocus.remove(sessionId);
    else
        m_pendingFocus.insert(sessionId, messageKey);
}

void Chats::close(ChatBLoC* chat) {
    if (!chat)
        return;
    if (const auto views = m_views.find(chat); views != m_views.end() && --views.value() > 0)
        return;
    if (m_changingForm) {
        m_kept.append(chat); // the new form may show it again
        return;
    }
    end(chat);
}

void Chats::end(ChatBLoC* chat) {
    m_views.remove(chat);
    chat->dispose();
}

void Chats::beginFormChange(QObject* oldFrame) {
    const bool settling = m_changingForm;
    m_changingForm = true;
    m_oldFrame = oldFrame;
    if (!settling)
        QTimer::singleShot(0, this, [this] { settleFormChange(100); });
}

void Chats::settleFormChange(int turnsLeft) {
    // The frame may go later than its replacement comes (a deferred deletion): wait for it, so
    // every view of it has closed first.
    if (m_oldFrame && turnsLeft > 0) {
        QTimer::singleShot(0, this, [this, turnsLeft] { settleFormChange(turnsLeft - 1); });
        return;
    }
    m_changingForm = false;
    m_oldFrame.clear();
    for (const QPointer<ChatBLoC>& chat : std::exchange(m_kept, {})) {
        if (!chat || chat->isDisposed() || m_views.value(chat) > 0)
            continue; // gone already, or shown again by the new form
        const std::optional<SessionDO>& session = chat->session().value();
        if (chat->isProcessing() && session) {
            L::i(QStringLiteral("窗口形态切换, 回答中的会话继续显示: %1").arg(chat->sessionId()));
            Navigator::instance()->push(
                QStringLiteral("/core/chat"),
                {{QStringLiteral("session"), jsonToVariant(session->toJson())}});
        }
        if (m_views.value(chat) == 0)
            end(chat);
    }
}

void Chats::speak(const QString& markdown) {
    spawn(TextToSpeech::instance().speak(markdownPlainText(markdown)));
}

QString Chats::fencedCode(int languagePosition, const QString& code) const {
    const std::optional<CodeLanguage> language =
        languagePosition < 0 ? std::nullopt : codeLanguageAt(languagePosition);
    const QString name = language ? codeLanguageName(*language) : QString();
    return QStringLiteral("```") + name + u'\n' + code + QStringLiteral("\n```\n");
}
