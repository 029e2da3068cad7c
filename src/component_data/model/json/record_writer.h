#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The JSON values of record fields, so that every writer is a plain list of key/value pairs in
// the order of the record's fields: absent values become null, nested records are written with
// their own writers, and an absent list of records is written as an empty list.
namespace record_json {

using Json = nlohmann::ordered_json;

template <class T>
concept WritableRecord = requires(const T& record) {
    { record.toJson() } -> std::convertible_to<Json>;
};

inline Json value(const QString& text) {
    return text.toStdString();
}
inline Json value(bool flag) {
    return flag;
}
inline Json value(qint64 number) {
    return number;
}
// A C string would otherwise be taken as a bool.
Json value(const char*) = delete;
inline Json value(const Json& json) {
    return json;
}

template <WritableRecord Record> Json value(const Record& record) {
    return record.toJson();
}

template <class T> Json value(const std::optional<T>& optional) {
    return optional ? value(*optional) : Json(nullptr);
}

template <WritableRecord Record> Json value(const QList<Record>& records) {
    Json list = Json::array();
    for (const auto& record : records)
        list.push_back(record.toJson());
    return list;
}
template <WritableRecord Record> Json value(const std::optional<QList<Record>>& records) {
    return records ? value(*records) : Json::array();
}

// The text form of records: their JSON indented by two spaces.
inline QString indentedText(const Json& json) {
    return QString::fromStdString(json.dump(2));
}

} // namespace record_json

// The list form shared by records stored as lists.
template <record_json::WritableRecord Record>
nlohmann::ordered_json recordsToJsonList(const QList<Record>& records) {
    return record_json::value(records);
}
