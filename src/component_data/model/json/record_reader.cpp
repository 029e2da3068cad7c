/*
 * Reads typed values out of one JSON object and reports bad input as FormatFailure with the path
 * to it. The getters look a key up through present(), which treats a missing key and null alike,
 * and then check the type; isTrue does its own lookup and accepts any type. Failures in nested
 * records get the outer path put in front, so a message grows from the inside out.
 */
#include "record_reader.h"

#include <limits>

namespace {

QString typeName(const nlohmann::ordered_json& value) {
    // The library calls both kinds "number", which would make a message about a decimal in an
    // integer field unclear.
    if (value.is_number_integer())
        return QStringLiteral("integer");
    if (value.is_number_float())
        return QStringLiteral("decimal number");
    return QString::fromUtf8(value.type_name());
}

} // namespace

RecordReader::RecordReader(const Json& json, const char* record)
    : m_json(json)
    , m_record(record) {
    // Without this check a list would pass as a record with no fields, because find() on anything
    // but an object finds nothing.
    if (!json.is_object())
        throw FormatFailure(QStringLiteral("%1: expected a JSON object, found %2")
                                .arg(QLatin1String(record), typeName(json)));
}

const RecordReader::Json* RecordReader::present(const char* key) const {
    const auto it = m_json.find(key);
    if (it == m_json.end() || it->is_null())
        return nullptr;
    // Points into the JSON itself, so it is valid only while that JSON lives unchanged.
    return &*it;
}

std::optional<QString> RecordReader::text(const char* key) const {
    const Json* value = present(key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return QString::fromStdString(value->get_ref<const std::string&>());
    // Other types keep their JSON form: 12 becomes "12", true becomes "true" and a list becomes
    // its compact text.
    return QString::fromStdString(value->dump());
}

std::optional<QString> RecordReader::string(const char* key) const {
    const Json* value = present(key);
    if (!value)
        return std::nullopt;
    // Stricter than text(): a number throws here instead of being turned into text.
    if (!value->is_string())
        failType(key, "expected a text", *value);
    return QString::fromStdString(value->get_ref<const std::string&>());
}

std::optional<qint64> RecordReader::integer(const char* key) const {
    const Json* value = present(key);
    if (!value)
        return std::nullopt;
    // Parsed integers without a minus sign are stored as unsigned, so 7 takes this branch and -7
    // the code below it.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        // Must come before the cast, or 9223372036854775808 would turn into a negative number.
        if (number > std::uint64_t(std::numeric_limits<qint64>::max()))
            fail(key, QStringLiteral("integer beyond the 64-bit range"));
        return qint64(number);
    }
    // Refuses 3.0 as well, since its JSON type is a float even though the value is whole.
    if (!value->is_number_integer())
        failType(key, "expected an integer", *value);
    return value->get<qint64>();
}

std::optional<bool> RecordReader::boolean(const char* key) const {
    const Json* value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        failType(key, "expected a boolean", *value);
    return value->get<bool>();
}

bool RecordReader::isTrue(const char* key) const {
    // The text "true", the number 1, null and a missing key all give false, without a failure.
    const auto it = m_json.find(key);
    return it != m_json.end() && it->is_boolean() && it->get<bool>();
}

std::optional<RecordReader::Json> RecordReader::object(const char* key) const {
    const Json* value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->is_object())
        failType(key, "expected a JSON object", *value);
    // Returns a copy, so the result may outlive the reader.
    return *value;
}

void RecordReader::fail(const char* key, const QString& problem) const {
    throw FormatFailure(
        QStringLiteral("%1.%2: %3").arg(QLatin1String(m_record), QLatin1String(key), problem));
}

void RecordReader::failType(const char* key, const char* expected, const Json& found) const {
    fail(key, QStringLiteral("%1, found %2").arg(QLatin1String(expected), typeName(found)));
}

// Record BannerDO, key items and index 2 give "BannerDO.items[2]: " before the inner text; without
// an index the brackets are left out.
void RecordReader::failInside(const char* key, std::optional<std::size_t> index,
                              const Failure& inner) const {
    const QString where =
        index ? QStringLiteral("%1.%2[%3]")
                    .arg(QLatin1String(m_record), QLatin1String(key))
                    .arg(*index)
              : QStringLiteral("%1.%2").arg(QLatin1String(m_record), QLatin1String(key));
    throw FormatFailure(where + QStringLiteral(": ") + inner.text());
}

// A bare list has no record or key to name, so the path is only the zero-based position, such as
// "list[0]: ".
void failListElement(std::size_t index, const Failure& inner) {
    throw FormatFailure(QStringLiteral("list[%1]: ").arg(index) + inner.text());
}
