#include "prefs_base.h"

#include "component_data/box/box.h"
#include "component_data/data_source/local/local_boxes.h"

#include "framework/failure.h"
#include "framework/logger.h"
#include <QCoro/QCoroFuture>

namespace {
const char* idKey = "__id__";
const QString ignoredPrefix = QStringLiteral("_ignore_upgrade_version");
} // namespace

Box& PrefsBase::opened(Box* box, const char* name) {
    if (!box)
        throw Failure(QStringLiteral("本地存储尚未初始化: ") + QLatin1String(name));
    return *box;
}

QCoro::Task<> PrefsBase::accepted(BoxWrite write) {
    co_await write.future();
    write.waitForAccepted(); // finished by now: rethrows the failure, if any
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
    common().put(idKey, id + 1); // nobody waits: a failure is logged by the box
    return id;
}

QCoro::Task<> PrefsBase::ignoreUpgrade(QString version) {
    // Named before co_await: GCC 12 may destroy temporaries of a co_await expression twice.
    BoxWrite write = common().put(BoxKey(ignoredPrefix + version), true);
    co_await accepted(std::move(write));
}

bool PrefsBase::isIgnoreUpgrade(const std::optional<QString>& version) const {
    if (!version)
        return true;
    const BoxValue stored = common().get(BoxKey(ignoredPrefix + *version), false);
    return stored.is_boolean() && stored.get<bool>();
}
