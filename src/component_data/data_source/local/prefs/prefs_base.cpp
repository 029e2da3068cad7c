#include "prefs_base.h"

#include "component_data/data_source/local/local_boxes.h"
#include "framework/failure.h"
#include "framework/logger.h"

namespace {
const char* idKey = "__id__";
const QString ignoredPrefix = QStringLiteral("_ignore_upgrade_version");
} // namespace

Box& PrefsBase::opened(Box* box, const char* name) {
    if (!box)
        throw Failure(QStringLiteral("本地存储尚未初始化: ") + QLatin1String(name));
    return *box;
}

QCoro::Task<> PrefsBase::init() {
    m_common = &LocalBoxes::store().open(QStringLiteral("common"));
    co_return;
}

qint64 PrefsBase::genId() {
    const BoxValue stored = common().get(idKey, 0);
    if (!stored.is_number_integer())
        throw FormatFailure(QStringLiteral("__id__ 不是整数"));
    const qint64 id = stored.get<qint64>();
    try {
        common().put(idKey, id + 1);
    } catch (const Failure& e) {
        // Nobody waits for this write; memory already holds the new counter.
        L::e(QStringLiteral("写入会话计数失败: %1, trace: %2").arg(e.text(), e.trace()));
    }
    return id;
}

QCoro::Task<> PrefsBase::ignoreUpgrade(QString version) {
    common().put(BoxKey(ignoredPrefix + version), true);
    co_return;
}

bool PrefsBase::isIgnoreUpgrade(const std::optional<QString>& version) const {
    if (!version)
        return true;
    const BoxValue stored = common().get(BoxKey(ignoredPrefix + *version), false);
    return stored.is_boolean() && stored.get<bool>();
}
