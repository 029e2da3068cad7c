#pragma once

#include "component_data/model/chat/preset_message_do.h"
#include "component_data/model/endpoint/app_upgrade_do.h"
#include "framework/observable/kinds.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;
class QJSEngine;

// What the service tells the program about itself: the suggested opening messages and the
// newest version. Neither loads by itself; a failed load becomes the value's error.
class RemoteConfigBLoC : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ObservableBase* presetMessageList READ presetMessageListValue CONSTANT)
    Q_PROPERTY(ObservableBase* upgrade READ upgradeValue CONSTANT)
    // The program's version from its package information.
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)

public:
    static constexpr const char* label = "远程配置 BLoC";
    static inline const QString presetMessageKey =
        QStringLiteral("RemoteConfigBLoC/presetMessageList");

    static RemoteConfigBLoC* instance();
    static RemoteConfigBLoC* create(QQmlEngine*, QJSEngine*);

    QCoro::Task<> init() { co_return; }
    void dispose();

    // Reloads the suggestions, shuffled; the last list is kept for the next start.
    QCoro::Task<> performLoadPresetMessages();
    QCoro::Task<> performCheckUpgrade();
    // Whether the upgrade dialog should be offered for `upgrade`: it has a link and its version
    // was not ignored (logged when it was).
    static bool shouldOfferUpgrade(const AppUpgradeDO& upgrade);

    OptionalValue<QList<PresetMessageDO>>& presetMessageList() { return m_presetMessageList; }
    OptionalValue<AppUpgradeDO>& upgrade() { return m_upgrade; }

    static QString appVersion();

    Q_INVOKABLE void loadPresetMessages();
    Q_INVOKABLE void checkUpgrade();
    // shouldOfferUpgrade for a record in its JSON form; an unreadable one is not offered.
    Q_INVOKABLE bool offersUpgrade(const QVariant& upgrade) const;

signals:
    // A check completed with this record (its JSON form); failed checks tell nothing.
    void upgradeChecked(const QVariant& upgrade);

private:
    RemoteConfigBLoC();
    ObservableBase* presetMessageListValue() { return &m_presetMessageList; }
    ObservableBase* upgradeValue() { return &m_upgrade; }

    OptionalValue<QList<PresetMessageDO>> m_presetMessageList;
    OptionalValue<AppUpgradeDO> m_upgrade;
};
