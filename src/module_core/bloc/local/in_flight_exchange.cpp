#include "in_flight_exchange.h"

#include "chat_bloc.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/message_versions.h"
#include "component_data/model/json/record_reader.h"
#include "framework/failure.h"
#include "framework/logger.h"
#include "framework/persist/persisted.h"
#include "stored_message_list.h"

namespace {

const QString inFlightSuffix = QStringLiteral("/inFlight");

template <typename F> void guarded(const QString& key, F&& storeCall) {
    unawaitedStoreCall(key, std::forward<F>(storeCall));
}

bool foldOne(ValueStore& store, const QString& key, qint64 sessionId) {
    const std::optional<Json> entry = store.read(key);
    // The entry goes after the list has the exchange: an end of the program meanwhile leaves it
    // to be folded again.
    struct Drop {
        ValueStore& store;
        const QString& key;
        ~Drop() {
            guarded(key, [&] { store.remove(key); });
        }
    } drop{store, key};
    if (!entry || !entry->is_object() || !entry->contains("question"))
        return false;
    MessageResultDO question;
    std::optional<MessageResultDO> answer;
    try {
        question = MessageResultDO::fromJson(entry->at("question"));
        if (entry->contains("answer") && !entry->at("answer").is_null())
            answer = MessageResultDO::fromJson(entry->at("answer"));
    } catch (const Failure& failure) {
        L::w(QStringLiteral("未完成的问答 [%1] 无法读取, 已丢弃: %2").arg(key, failure.text()));
        return false;
    }
    Prefs& prefs = Prefs::instance();
    if (!prefs.getSession(sessionId)) {
        L::i(QStringLiteral("未完成的问答属于已删除的会话 %1, 已丢弃").arg(sessionId));
        return false;
    }
    if (answer && !answer->isFinished() && !answer->earlyEnd())
        answer->setEarlyEnd(MessageResultDO::EarlyEnd::interrupted);

    const QString listKey = ChatBLoC::messageListPrefix + QString::number(sessionId);
    QList<MessageResultDO> list;
    if (const std::optional<Json> stored = store.read(listKey); stored && !stored->is_null())
        list = readStoredMessageList(*stored, listKey, store);
    // A new version (an edited question, an answer asked again) takes the place of the version
    // it was made from, when the list still shows that one: the list is written after the entry.
    message_versions::place(list, question);
    if (answer)
        message_versions::place(list, *answer);
    guarded(listKey, [&] { store.write(listKey, MessageResultDO::toJsonList(list)); });
    // The entry goes once the summary is on disk (as at an answer's end). A summary that already
    // tells of this exchange was stored by an end that did not live to drop the entry: the
    // exchange is counted once.
    const QString answerText = answer ? answer->text.value_or(QString()) : QString();
    prefs.storeAnswered(prefs.takeWriteRight(sessionId), [&](SessionDO& session) {
        const bool counted =
            session.lastSendMessage == question.text && session.lastReceiveMessage == answerText;
        session.lastSendMessage = question.text;
        session.lastReceiveMessage = answerText;
        if (!counted)
            session.incrementMessageCount();
    });
    guarded(key, [&] { store.remove(key); });
    L::i(QStringLiteral("上次运行未完成的问答已恢复到会话 %1").arg(sessionId));
    return true;
}

} // namespace

InFlightExchange::InFlightExchange(qint64 sessionId, std::function<bool()> mayWrite,
                                   QObject* parent)
    : QObject(parent)
    , m_sessionId(sessionId)
    , m_mayWrite(std::move(mayWrite)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(writeInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { writeNow(); });
}

InFlightExchange::~InFlightExchange() {
    writeNow(); // an entry still in flight stays for the next start
}

QString InFlightExchange::keyFor(qint64 sessionId) {
    return ChatBLoC::messageListPrefix + QString::number(sessionId) + inFlightSuffix;
}

std::optional<qint64> InFlightExchange::sessionOfKey(const QString& key) {
    if (!key.startsWith(ChatBLoC::messageListPrefix) || !key.endsWith(inFlightSuffix))
        return std::nullopt;
    const QStringView id = QStringView(key).sliced(ChatBLoC::messageListPrefix.size(),
                                                   key.size() - ChatBLoC::messageListPrefix.size() -
                                                       inFlightSuffix.size());
    bool ok = false;
    const qint64 sessionId = id.toLongLong(&ok);
    return ok && sessionId >= 0 ? std::optional(sessionId) : std::nullopt;
}

void InFlightExchange::begin(const MessageResultDO& question,
                             const std::optional<MessageResultDO>& answer) {
    m_question = question;
    m_answer.reset();
    m_versions.reset();
    if (answer) {
        m_answer = message_versions::shownAlone(*answer);
        if (answer->extension.is_object() && answer->extension.contains(message_versions::key))
            m_versions = answer->extension.at(message_versions::key);
    }
    m_timer.stop();
    m_pending = false;
    write(/*wait=*/true); // once per question: it must outlive a crash right after the send
}

void InFlightExchange::update(const MessageResultDO& answer) {
    if (!m_question)
        return;
    // The first record of an answer, also the one that replaces the stand-in of an answer asked
    // again.
    const bool first = !m_answer || m_answer->id != answer.id;
    m_answer = answer;
    if (first && !answer.isFinished()) {
        m_pending = false;
        write(false); // the answer's first words are kept at once, the rest as it grows
        return;
    }
    m_pending = true;
    if (answer.isFinished()) {
        m_timer.stop();
        m_pending = false;
        write(/*wait=*/true); // the end mark must never be lost to a later end of the program
    } else if (!m_timer.isActive())
        m_timer.start(); // not restarted by later lines: the answer is stored while it streams
}

void InFlightExchange::writeNow() {
    m_timer.stop();
    if (!m_pending || !m_question)
        return;
    m_pending = false;
    write(false);
}

void InFlightExchange::end() {
    m_timer.stop();
    m_pending = false;
    if (!m_question)
        return;
    m_question.reset();
    m_answer.reset();
    m_versions.reset();
    if (ValueStore* store = ValueStore::current())
        guarded(keyFor(m_sessionId), [&] { store->remove(keyFor(m_sessionId)); });
}

void InFlightExchange::write(bool wait) {
    ValueStore* store = ValueStore::current();
    if (!store || (m_mayWrite && !m_mayWrite()))
        return;
    const QString key = keyFor(m_sessionId);
    Json entry = toJson(*m_question, m_answer);
    if (m_answer && m_versions)
        entry["answer"]["extension"][message_versions::key] = *m_versions;
    guarded(key, [&] { wait ? store->writeAndWait(key, entry) : store->write(key, entry); });
}

nlohmann::ordered_json InFlightExchange::toJson(const MessageResultDO& question,
                                                const std::optional<MessageResultDO>& answer) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["question"] = question.toJson();
    json["answer"] = answer ? answer->toJson() : nlohmann::ordered_json();
    return json;
}

int foldInFlightExchanges(ValueStore& store) {
    int folded = 0;
    for (const QString& key : store.keysStartingWith(ChatBLoC::messageListPrefix)) {
        if (const std::optional<qint64> sessionId = InFlightExchange::sessionOfKey(key))
            folded += foldOne(store, key, *sessionId) ? 1 : 0;
    }
    return folded;
}
