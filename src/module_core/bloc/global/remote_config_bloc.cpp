/*
 * Fetches the suggested messages and the newest version from the service and publishes them as
 * observable values. The invokable methods spawn the matching perform task, which ends by adding
 * either a result or an error to its value. A successful version check is also announced by
 * upgradeChecked, and its record can then be passed to offersUpgrade to decide on the dialog.
 */
#include "remote_config_bloc.h"

#include "component_data/data_source/data_source.h"
#include "component_data/data_source/local/packages.h"
#include "component_data/data_source/local/prefs/prefs.h"
#include "component_data/data_source/remote/api.h"
#include "framework/actions.h"
#include "framework/logger.h"
#include "framework/persist/persisted.h"
#include "module_core/upgrade/upgrade_record.h"

#include <QJSEngine>
#include <QRandomGenerator>

RemoteConfigBLoC* RemoteConfigBLoC::instance() {
    static RemoteConfigBLoC* holder = new RemoteConfigBLoC(); // lives for the whole run
    return holder;
}

RemoteConfigBLoC* RemoteConfigBLoC::create(QQmlEngine*, QJSEngine*) {
    // The instance must outlive the QML engine, so the engine may not take ownership of it.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

RemoteConfigBLoC::RemoteConfigBLoC()
    : m_presetMessageList(QStringLiteral("预设话术列表"))
    , m_upgrade(QStringLiteral("版本检测")) {
    // Only the suggestions are persisted; the upgrade record is not.
    persist<std::optional<QList<PresetMessageDO>>>(
        m_presetMessageList, presetMessageKey,
        {.reader = [](const Json& json) -> std::optional<QList<PresetMessageDO>> {
             return PresetMessageDO::fromJsonList(json);
         },
         .writer =
             [](const std::optional<QList<PresetMessageDO>>& list) {
                 // A missing list is kept as an empty one.
                 return PresetMessageDO::toJsonList(list.value_or(QList<PresetMessageDO>()));
             }});
}

void RemoteConfigBLoC::dispose() {
    // A single instance for the whole run: a frame rebuilt after a layout switch uses it again.
}

// The shuffle walks down from the last item: with three items, index 2 swaps with one of 0 to 2,
// then index 1 with 0 or 1. Lists of zero or one item skip the loop.
QCoro::Task<> RemoteConfigBLoC::performLoadPresetMessages() {
    try {
        QList<PresetMessageDO> list = co_await Api::instance().getChatPresetMessages();
        // Fisher–Yates with swaps (std::shuffle's moved-from temporaries upset GCC's checks).
        for (qsizetype i = list.size() - 1; i > 0; --i)
            list.swapItemsAt(i, qsizetype(QRandomGenerator::global()->bounded(quint64(i) + 1)));
        m_presetMessageList.add(std::move(list));
    } catch (...) {
        // The failure stops here, so a caller awaiting this task must look at the value's error to
        // notice it.
        m_presetMessageList.addError(std::current_exception());
    }
}

QCoro::Task<> RemoteConfigBLoC::performCheckUpgrade() {
    try {
        m_upgrade.add(co_await Api::instance().postPublicCheckUpgrade());
    } catch (...) {
        m_upgrade.addError(std::current_exception());
        // Returning here keeps a record from an earlier check from being announced as the outcome
        // of this one.
        co_return;
    }
    emit upgradeChecked(m_upgrade.variantValue());
}

bool RemoteConfigBLoC::shouldOfferUpgrade(const AppUpgradeDO& upgrade) {
    // The link is tested first, so a record without one is refused without consulting the ignored
    // versions.
    if (!upgrade.url || upgrade.url->isEmpty())
        return false;
    if (Prefs::instance().isIgnoreUpgrade(upgrade.version)) {
        L::i(QStringLiteral("当前版本(") + upgrade.version.value_or(QStringLiteral("null")) +
             QStringLiteral(")已经被忽略更新"));
        return false;
    }
    return true;
}

bool RemoteConfigBLoC::offersUpgrade(const QVariant& upgrade) const {
    const std::optional<AppUpgradeDO> record = upgradeFromQml(upgrade);
    return record && shouldOfferUpgrade(*record);
}

void RemoteConfigBLoC::loadPresetMessages() {
    spawn(performLoadPresetMessages());
}

void RemoteConfigBLoC::checkUpgrade() {
    spawn(performCheckUpgrade());
}

QString RemoteConfigBLoC::appVersion() {
    return DataSource::package().version();
}
