/*
 * Fills the open store with made-up chats that come out the same on each run for the same
 * arguments. Each session's messages are written under a key of their own, while the session
 * records are gathered and stored in one update at the end. All text draws on a single generator
 * in sequence, so adding or moving one draw changes the text that follows it.
 */
#include "generated_history.h"

#include "await_task.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/model/chat/message_result_do.h"
#include "framework/persist/value_store.h"
#include "module_core/bloc/local/chat_bloc.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

// Words a conversation about programming, travel and daily life might use.
const QStringList chineseWords = {
    "我们", "今天", "天气", "可以", "问题", "代码",   "函数", "数据", "学习", "工作", "旅行",
    "城市", "时间", "方法", "需要", "如何", "为什么", "因为", "所以", "建议", "一下", "程序",
    "系统", "文件", "网络", "服务", "用户", "设计",   "测试", "性能", "内存", "线程", "结果",
    "星空", "海边", "咖啡", "早餐", "音乐", "电影",   "朋友", "周末", "计划", "预算", "地图"};
const QStringList englishWords = {
    "the",    "Rust", "vector", "thread", "memory", "async",   "Python", "query",  "index",
    "server", "JSON", "buffer", "cache",  "string", "error",   "Linux",  "kernel", "build",
    "travel", "map",  "coffee", "music",  "plan",   "weekend", "budget", "test",   "design"};

// Makes `words` draws, about a quarter of them English and set off by spaces, the rest Chinese and
// joined without any. Zero words give just the closing full stop.
QString sentence(QRandomGenerator& random, int words) {
    QString text;
    for (int i = 0; i < words; ++i) {
        if (random.bounded(4) == 0) {
            text += u' ' + englishWords[random.bounded(englishWords.size())] + u' ';
        } else {
            text += chineseWords[random.bounded(chineseWords.size())];
        }
        if (random.bounded(12) == 0)
            text += QStringLiteral("，");
    }
    return text + QStringLiteral("。");
}

} // namespace

void writeGeneratedHistory(int sessions, int messages) {
    // The fixed seed keeps timings and match counts comparable between runs.
    QRandomGenerator random(20261215);
    QList<SessionDO> stored;
    for (int s = 0; s < sessions; ++s) {
        SessionDO session = SessionDO::newSession(
            {.title = QStringLiteral("对话 %1 ").arg(s) + sentence(random, 3)});
        // Each session is one step later than the one before, so no two share an update time and
        // the last one written is the newest.
        session.updateAt = 1'700'000'000'000 + s;
        session.messageCount = messages;
        stored.append(session);
        QList<MessageResultDO> list;
        for (int m = 0; m < messages; ++m) {
            MessageResultDO message;
            const bool question = m % 2 == 1; // newest first: the newest is an answer
            // Session and message numbers together keep ids distinct across the store: session 3
            // has "a3-0", then "__self__/s3m1", then "a3-2".
            message.id = question ? QStringLiteral("__self__/s%1m%2").arg(s).arg(m)
                                  : QStringLiteral("a%1-%2").arg(s).arg(m);
            message.role = question ? QStringLiteral("user") : QStringLiteral("assistant");
            // Questions are a line, answers a few paragraphs.
            QString text = sentence(random, question ? 8 : 30);
            // The `!question` condition keeps questions to one sentence; an answer gets 30 words
            // and then two paragraphs of 25.
            for (int p = 0; !question && p < 2; ++p)
                text += QStringLiteral("\n\n") + sentence(random, 25);
            // Neither word list contains 银河, so a search for it finds only these messages: about
            // 200 of 100,000.
            if (random.bounded(500) == 0) // a word few messages have
                text += QStringLiteral("抬头看见银河。");
            message.text = text;
            list.append(message);
        }
        // The key is built from the session's id, so newSession must have set one.
        ValueStore::current()->write(ChatBLoC::messageListPrefix + QString::number(*session.id),
                                     MessageResultDO::toJsonList(list));
    }
    awaitTask(Prefs::instance().updateSessionList(stored));
}
