/*
 * Converts between JSON trees and QVariant trees by recursion, one switch on the type in each
 * direction. Scalars map directly, while arrays and objects convert each element through the same
 * function. A round trip keeps the values of plain JSON data but not the order of object keys.
 */
#include "json_variant.h"

#include <QVariantList>
#include <QVariantMap>

QVariant jsonToVariant(const Json& json) {
    switch (json.type()) {
    // Both give an invalid QVariant, which variantToJson turns into null.
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
        return QVariant::fromValue<qlonglong>(json.get<qint64>());
    // The parser stores non-negative integers as unsigned, so a parsed 5 arrives here and -5 in
    // the case above. Separate cases keep values beyond the signed 64-bit range intact.
    case Json::value_t::number_unsigned:
        return QVariant::fromValue<qulonglong>(json.get<quint64>());
    case Json::value_t::number_float:
        return json.get<double>();
    case Json::value_t::string:
        return QString::fromStdString(json.get_ref<const std::string&>());
    case Json::value_t::binary:
        return QByteArray(reinterpret_cast<const char*>(json.get_binary().data()),
                          qsizetype(json.get_binary().size()));
    case Json::value_t::array: {
        QVariantList list;
        list.reserve(qsizetype(json.size()));
        for (const Json& item : json)
            list.append(jsonToVariant(item));
        return list;
    }
    case Json::value_t::object: {
        // QVariantMap sorts by key, so {"b":1,"a":2} comes out as a, b although Json itself keeps
        // insertion order.
        QVariantMap map;
        for (auto it = json.begin(); it != json.end(); ++it)
            map.insert(QString::fromStdString(it.key()), jsonToVariant(it.value()));
        return map;
    }
    }
    return {};
}

Json variantToJson(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    // toList also turns a QStringList into a list of string variants, so both types share this
    // loop.
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Json array = Json::array();
        for (const QVariant& item : value.toList())
            array.push_back(variantToJson(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object[it.key().toStdString()] = variantToJson(it.value());
        return object;
    }
    // Other types are tried as a map, then as a list, and end as text. The recursion stops after
    // one step because the converted value has a type with its own case above. A type with no text
    // conversion becomes an empty string.
    default:
        if (value.canConvert<QVariantMap>())
            return variantToJson(value.toMap());
        if (value.canConvert<QVariantList>())
            return variantToJson(value.toList());
        return value.toString().toStdString();
    }
}
