#pragma once

#include "framework/json_variant.h"

#include <QVariant>
#include <QVariantList>
#include <concepts>
#include <optional>
#include <vector>

// How a value looks to the rules of observable values and to QML.

template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};

// Empty means absent, an empty text, an empty list or an empty map.
template <typename T> bool isEmptyValue(const T& value) {
    if constexpr (IsOptional<T>::value)
        return !value.has_value() || isEmptyValue(*value);
    else if constexpr (std::same_as<T, Json>)
        return value.is_null() ||
               (value.is_string() && value.template get_ref<const std::string&>().empty()) ||
               ((value.is_array() || value.is_object()) && value.empty());
    else if constexpr (requires { value.isEmpty(); })
        return value.isEmpty();
    else if constexpr (requires { value.empty(); })
        return value.empty();
    else
        return false;
}

// QML sees records through their JSON form, lists as lists, Qt types as themselves.
template <typename T> QVariant toVariant(const T& value) {
    if constexpr (IsOptional<T>::value)
        return value ? toVariant(*value) : QVariant();
    else if constexpr (std::same_as<T, Json>)
        return jsonToVariant(value);
    else if constexpr (requires { value.toVariant(); })
        return value.toVariant();
    else if constexpr (requires { value.toJson(); })
        return jsonToVariant(value.toJson());
    else if constexpr (requires {
                           value.begin();
                           value.end();
                           typename T::value_type;
                       } &&
                       !std::same_as<T, QString> && !std::same_as<T, QByteArray> &&
                       !std::same_as<T, QVariantList>) {
        QVariantList list;
        for (const auto& item : value)
            list.append(toVariant(item));
        return list;
    } else
        return QVariant::fromValue(value);
}

// Equality as "distinct" members see it: the type's own, or never equal when it has none.
template <typename T> bool sameValue(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>)
        return a == b;
    else
        return false;
}
