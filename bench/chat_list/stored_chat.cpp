/*
 * Builds a repeatable conversation from the pair number alone and writes it to the value store
 * under the session's key, newest message first. Each pair takes its question and answer from
 * small generators whose text, length and Markdown vary with the number, so two runs lay out the
 * same content. Removal has to go through the same key function to find what was written.
 */
#include "stored_chat.h"

#include "chat_fixture.h"
#include "component_data/model/chat/session_do.h"
#include "framework/json_variant.h"
#include "framework/persist/value_store.h"
#include "sample_answer.h"

#include <QList>
#include <QStringList>

namespace {

QString listKey(qint64 sessionId) {
    return QStringLiteral("ChatBLoC/messageList/") + QString::number(sessionId);
}

// The number runs from 5 to 64, so repeated one-liners still differ in text.
QString shortAnswer(int n) {
    return QStringLiteral("可以。把 `timeout` 设成 %1 秒就行, 其余的**保持默认**。")
        .arg(n % 60 + 5);
}

QString listAnswer(int n) {
    QString text = QStringLiteral("Here is what usually helps when the build gets slow:\n\n");
    const QStringList items = {
        QStringLiteral("turn on the compiler cache (`ccache`)"),
        QStringLiteral("keep headers small and forward-declare what you can"),
        QStringLiteral("split the **largest** translation units"),
        QStringLiteral("build only the targets you need"),
        QStringLiteral("用 `--parallel` 控制并发, 不要超过核数"),
        QStringLiteral("link with `mold` or `lld` instead of the default linker"),
    };
    // Takes 3 to 6 entries, and the list above has exactly six, so a larger range here needs more
    // items. Odd n gives a numbered list, even n a bulleted one: n = 5 yields four numbered lines.
    for (int i = 0; i < 3 + n % 4; ++i)
        text +=
            (n % 2 ? QStringLiteral("%1. ").arg(i + 1) : QStringLiteral("- ")) + items[i] + u'\n';
    return text + QStringLiteral("\nStart with the first two; they cost nothing.\n");
}

QString codeAnswer(int n) {
    QString body;
    // Between 4 and 15 body lines, so code blocks differ in height; each line repeats its index in
    // all three places because arg replaces every %1.
    for (int i = 0; i < 4 + n % 12; ++i)
        body += QStringLiteral("    total += weights[%1] * values[%1];  # step %1\n").arg(i);
    return QStringLiteral("A weighted sum in Python, written out so each step is visible:\n\n"
                          "```python\n"
                          "def weighted_sum(weights, values):\n"
                          "    \"\"\"Returns the sum of weights[i] * values[i].\"\"\"\n"
                          "    total = 0\n") +
           body +
           QStringLiteral("    return total\n"
                          "```\n\n"
                          "1. It reads both lists once.\n"
                          "2. 对于很长的列表, 用 `zip` 会更简洁。\n");
}

QString tableAnswer(int n) {
    // One arg call fills the heading, the reserve call and the loop bound with the same number: n
    // = 0 gives 16 in all three.
    return QStringLiteral("## 比较 %1\n\n"
                          "The two containers differ mostly in how they grow:\n\n"
                          "| Container | Insert at end | Random access |\n"
                          "|-----------|:-------------:|--------------:|\n"
                          "| `std::vector` | amortised O(1) | O(1) |\n"
                          "| `std::deque` | O(1) | O(1), slower |\n"
                          "| `std::list` | O(1) | O(n) |\n\n"
                          "> Pick `std::vector` unless you measured otherwise.\n\n"
                          "```cpp\n"
                          "std::vector<int> numbers;\n"
                          "numbers.reserve(%1);\n"
                          "for (int i = 0; i < %1; ++i)\n"
                          "    numbers.push_back(i * i);\n"
                          "```\n")
        .arg(n + 16);
}

// Answers cycle through the kinds with an uneven stride, so neighbours differ in height.
QString answer(int n) {
    // 7 and 10 share no factor, so any ten consecutive numbers hit each case once: three short
    // answers, two each of lists, code and tables, and one long. n = 0, 1, 2, 3 gives 0, 7, 4, 1,
    // that is short, table, list, short.
    switch ((n * 7) % 10) {
    case 0:
    case 1:
    case 2:
        return shortAnswer(n);
    case 3:
    case 4:
        return listAnswer(n);
    case 5:
    case 6:
        return codeAnswer(n);
    case 7:
    case 8:
        return tableAnswer(n);
    default:
        // Asks for 2048, 4096 or 6144; n = 7 gives 4096, n = 17 gives 6144 and n = 27 gives 2048.
        return sampleAnswer(2048 + (n % 3) * 2048);
    }
}

QString question(int n) {
    const QStringList questions = {
        QStringLiteral("怎么设置超时?"),
        QStringLiteral("How do I speed up a C++ build that takes ten minutes on a laptop?"),
        QStringLiteral("Write a weighted sum in Python."),
        QStringLiteral("vector, deque 和 list 有什么区别?\n什么时候用哪一个?"),
        QStringLiteral("Explain how a growing answer is rendered without slowing down."),
    };
    // Questions repeat every five pairs and are chosen apart from the answers, so a question and
    // its answer need not match in topic.
    return questions[n % questions.size()];
}

} // namespace

QVariantMap storeConversation(qint64 sessionId, int pairs) {
    QList<MessageResultDO> list; // newest first
    for (int n = 0; n < pairs; ++n) {
        // Pair n has its answer 2n minutes back and its question 2n + 1, so ages rise steadily
        // down the list: 0, 1, 2, 3 for the first two pairs.
        const int minutesAgo = 2 * n;
        list << storedMessage(QStringLiteral("a%1").arg(n), answer(n), minutesAgo);
        // The prefix sets question ids apart from the answers' plain a0, a1 and so on, and the
        // pair number keeps ids unique within a conversation.
        list << storedMessage(QStringLiteral("%1/q%2").arg(MessageResultDO::selfIdPrefix).arg(n),
                              question(n), minutesAgo + 1);
    }
    ValueStore::current()->write(listKey(sessionId), MessageResultDO::toJsonList(list));
    return jsonToVariant(SessionDO::newSession({.sessionId = sessionId}).toJson()).toMap();
}

void removeConversation(qint64 sessionId) {
    ValueStore::current()->remove(listKey(sessionId));
}
