#pragma once

#include <QVariant>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// JSON values as QML sees them: objects become QVariantMap, arrays QVariantList.
QVariant jsonToVariant(const Json& json);
Json variantToJson(const QVariant& value);
