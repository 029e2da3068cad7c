#include "stored_message_list.h"

#include "component_data/model/json/record_reader.h"
#include "framework/logger.h"
#include "framework/persist/value_store.h"

#include <QDateTime>

QList<MessageResultDO> readStoredMessageList(const nlohmann::ordered_json& stored,
                                             const QString& key, ValueStore& store) {
    QStringList skipped;
    QList<MessageResultDO> list = recordsFromJsonListSkipping<MessageResultDO>(
        stored, [&skipped](std::size_t index, const Failure& failure) {
            skipped << QStringLiteral("[%1] %2").arg(index).arg(failure.text());
        });
    if (skipped.isEmpty())
        return list;
    const QString rescue =
        key + QStringLiteral("/unreadable-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    QString kept = rescue;
    try {
        store.write(rescue, stored);
    } catch (const Failure& failure) {
        kept = QStringLiteral("nowhere (%1)").arg(failure.text());
    }
    L::w(QStringLiteral("消息列表 [%1] 中有 %2 条消息无法读取, 已跳过: %3; 原始数据保存在 [%4]")
             .arg(key)
             .arg(skipped.size())
             .arg(skipped.join(QStringLiteral("; ")), kept));
    return list;
}
