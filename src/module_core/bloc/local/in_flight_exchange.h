#pragma once

#include "component_data/model/chat/message_result_do.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

class ValueStore;

// The exchange a chat has in flight, its question and the answer so far, kept under a small key
// of its own while the answer streams. A streamed line changes the answer many times a second;
// writing this small entry instead of the chat's whole message list keeps long chats cheap, and
// what the user saw survives any end of the program. The chat folds it into its list when the
// answer ends; the next start folds what a run left behind (see foldInFlightExchanges).
class InFlightExchange : public QObject {
public:
    // The longest a streamed answer waits before it reaches the store.
    static constexpr std::chrono::milliseconds writeInterval{500};

    // `mayWrite` is asked before every write: false once the session is gone.
    InFlightExchange(qint64 sessionId, std::function<bool()> mayWrite, QObject* parent = nullptr);
    ~InFlightExchange() override;

    static QString keyFor(qint64 sessionId);
    // Whether `key` is the entry of some session; gives its id.
    static std::optional<qint64> sessionOfKey(const QString& key);

    // A question was sent: stored at once, surviving a crash right after. An answer asked again
    // begins with `answer`, a stand-in carrying the earlier versions; they are kept with every
    // later record of it (which comes without them) until the end.
    void begin(const MessageResultDO& question,
               const std::optional<MessageResultDO>& answer = std::nullopt);
    // The answer grew: its first record is stored at once, later ones within writeInterval; a
    // finished one at once, surviving a crash like the question.
    void update(const MessageResultDO& answer);
    // Stores what waits now.
    void writeNow();
    // The answer ended and is in the message list: the entry goes (also when writes are no longer
    // allowed, since removing brings nothing back).
    void end();
    bool isActive() const { return m_question.has_value(); }

    static nlohmann::ordered_json toJson(const MessageResultDO& question,
                                         const std::optional<MessageResultDO>& answer);

private:
    void write(bool wait);

    const qint64 m_sessionId;
    std::function<bool()> m_mayWrite;
    std::optional<MessageResultDO> m_question;
    std::optional<MessageResultDO> m_answer;
    std::optional<nlohmann::ordered_json> m_versions; // of an answer asked again
    QTimer m_timer;
    bool m_pending = false;
};

// Folds every exchange a previous run left in flight into its chat's stored message list: the
// question, and the answer as far as it came, marked interrupted unless it had finished; the
// session's summary follows. Entries of sessions no longer stored are dropped. Returns how many
// were folded.
int foldInFlightExchanges(ValueStore& store);
