/*
 * Rebuilds a typed upgrade record from a QML value, repairing its numbers before parsing.
 */
#include "upgrade_record.h"

#include "framework/json_variant.h"
#include "framework/logger.h"

#include <cmath>

std::optional<AppUpgradeDO> upgradeFromQml(const QVariant& upgrade) {
    Json json = variantToJson(upgrade);
    if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            // 1.0 becomes the integer 1, while 1.5 stays a decimal. Only top-level values are
            // visited; numbers in nested objects are left alone.
            if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>())
                value = static_cast<qint64>(value.get<double>());
        }
    }
    try {
        return AppUpgradeDO::fromJson(json);
    } catch (const std::exception& error) {
        L::w(QStringLiteral("升级信息无法读取: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}
