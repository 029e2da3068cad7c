#pragma once

#include "framework/failure.h"

#include <QList>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

// Reads the fields of one record from its JSON object with the rules every record shares:
// - text fields take the text form of any JSON value (12 reads as "12"); null or missing is
//   absent;
// - integer fields accept only JSON integers, boolean fields only JSON booleans; null or missing
//   is absent;
// - nested records and lists of records must be JSON objects and lists of JSON objects;
// - unknown keys are ignored.
// A value of the wrong type fails the whole record with a FormatFailure naming the record and
// the key, e.g. "PromptDO.used_count: expected an integer, found string".
class RecordReader {
public:
    using Json = nlohmann::ordered_json;

    // Fails when `json` is not an object.
    RecordReader(const Json& json, const char* record);

    std::optional<QString> text(const char* key) const;
    // A text field that must really hold a JSON string (or null).
    std::optional<QString> string(const char* key) const;
    std::optional<qint64> integer(const char* key) const;
    std::optional<bool> boolean(const char* key) const;
    // Selection flags read as true only from a stored true, whatever else is stored.
    bool isTrue(const char* key) const;
    // A JSON object kept as it is.
    std::optional<Json> object(const char* key) const;

    template <class Record> std::optional<Record> record(const char* key) const {
        const Json* value = present(key);
        if (!value)
            return std::nullopt;
        return readNested<Record>(*value, key);
    }

    template <class Record> std::optional<QList<Record>> records(const char* key) const {
        const Json* value = present(key);
        if (!value)
            return std::nullopt;
        if (!value->is_array())
            failType(key, "expected a list of objects", *value);
        QList<Record> list;
        list.reserve(qsizetype(value->size()));
        for (std::size_t i = 0; i < value->size(); ++i)
            list.append(readNested<Record>((*value)[i], key, i));
        return list;
    }

    // Fails the record for a value of the right type that is still unusable.
    [[noreturn]] void fail(const char* key, const QString& problem) const;

private:
    [[noreturn]] void failType(const char* key, const char* expected, const Json& found) const;
    const Json* present(const char* key) const;
    [[noreturn]] void failInside(const char* key, std::optional<std::size_t> index,
                                 const Failure& inner) const;

    template <class Record>
    Record readNested(const Json& value, const char* key,
                      std::optional<std::size_t> index = std::nullopt) const {
        try {
            return Record::fromJson(value);
        } catch (const FormatFailure& inner) {
            failInside(key, index, inner);
        }
    }

    const Json& m_json;
    const char* m_record;
};

// Fails a stored list because of its element at `index`.
[[noreturn]] void failListElement(std::size_t index, const Failure& inner);

// A stored list read element by element: elements that cannot be read are left out and
// reported to `skipped` (their position and failure); anything but a list reads as empty.
template <class Record>
QList<Record>
recordsFromJsonListSkipping(const nlohmann::ordered_json& json,
                            const std::function<void(std::size_t, const Failure&)>& skipped) {
    QList<Record> list;
    if (!json.is_array())
        return list;
    list.reserve(qsizetype(json.size()));
    for (std::size_t i = 0; i < json.size(); ++i) {
        try {
            list.append(Record::fromJson(json[i]));
        } catch (const FormatFailure& failure) {
            skipped(i, failure);
        }
    }
    return list;
}

// The list form shared by records stored as lists: anything but a list reads as an empty list;
// each element must be the record's object.
template <class Record> QList<Record> recordsFromJsonList(const nlohmann::ordered_json& json) {
    return recordsFromJsonListSkipping<Record>(json, failListElement);
}
