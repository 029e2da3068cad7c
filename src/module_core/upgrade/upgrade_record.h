#pragma once

#include "component_data/model/endpoint/app_upgrade_do.h"

#include <QVariant>
#include <optional>

// The upgrade record as QML hands it back: its JSON form, in which JavaScript turned the whole
// numbers into decimals. None (logged) when it can't be read.
std::optional<AppUpgradeDO> upgradeFromQml(const QVariant& upgrade);
