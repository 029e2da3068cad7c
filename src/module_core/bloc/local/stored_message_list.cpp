/*
 * Loads a stored message list element by element and leaves out what cannot be read. If anything
 * was left out, the raw entry is copied to a side key before the main key is rewritten with its
 * readable elements.
 */
#include "stored_message_list.h"

#include "component_data/model/json/record_reader.h"
#include "framework/logger.h"
#include "framework/persist/value_store.h"

#include <QDateTime>

#include <set>

QList<MessageResultDO> readStoredMessageList(const nlohmann::ordered_json& stored,
                                             const QString& key, ValueStore& store) {
    QStringList skipped;
    // Holds positions in the stored array, since positions in the result shift: with element 1 of
    // three unreadable, element 2 becomes result row 1.
    std::set<std::size_t> unreadable;
    QList<MessageResultDO> list = recordsFromJsonListSkipping<MessageResultDO>(
        stored, [&](std::size_t index, const Failure& failure) {
            skipped << QStringLiteral("[%1] %2").arg(index).arg(failure.text());
            unreadable.insert(index);
        });
    if (skipped.isEmpty())
        return list;
    const QString rescue =
        key + QStringLiteral("/unreadable-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    QString kept = rescue;
    try {
        // Must come before the main key is overwritten: if this write throws, the rewrite is
        // skipped and the original entry remains.
        store.write(rescue, stored);
        // Rescued once: the list keeps its readable elements as they were stored, so the next
        // open neither skips nor copies again.
        nlohmann::ordered_json readable = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < stored.size(); ++i)
            if (!unreadable.contains(i))
                readable.push_back(stored[i]);
        // Caught separately because the rescue copy already exists, so `kept` must still name it.
        try {
            store.write(key, readable);
        } catch (const Failure& failure) {
            L::w(QStringLiteral("消息列表 [%1] 未能写回可读部分: %2").arg(key, failure.text()));
        }
    } catch (const Failure& failure) {
        kept = QStringLiteral("nowhere (%1)").arg(failure.text());
    }
    L::w(QStringLiteral("消息列表 [%1] 中有 %2 条消息无法读取, 已跳过: %3; 原始数据保存在 [%4]")
             .arg(key)
             .arg(skipped.size())
             .arg(skipped.join(QStringLiteral("; ")), kept));
    return list;
}
