/*
 * Rebuilds complete JSON lines from a log in which most text may be written as differences. The
 * entry point walks the log in order, parses whole lines as they are, and lays each difference
 * over the last object rebuilt, merging nested objects recursively. Order matters: a difference
 * means nothing without the lines before it.
 */
#include "stream_log_reader.h"

#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {

bool allObjects(const Json& list) {
    return std::all_of(list.begin(), list.end(), [](const Json& j) { return j.is_object(); });
}

Json applied(Json before, const Json& changes) {
    for (const auto& [key, value] : changes.items()) {
        // A leading + appends to a string: {"text":"ab"} with {"+text":"c"} gives "abc". Without
        // such a string, the key is taken literally below.
        if (key.starts_with('+') && before.contains(key.substr(1)) &&
            before[key.substr(1)].is_string()) {
            before[key.substr(1)] =
                before[key.substr(1)].get<std::string>() + value.get<std::string>();
            continue;
        }
        const auto was = before.find(key);
        if (was != before.end() && was->is_object() && value.is_object()) {
            *was = applied(*was, value);
        } else if (was != before.end() && was->is_array() && value.is_array() &&
                   was->size() == value.size() && allObjects(*was) && allObjects(value)) {
            // Only object lists of equal length merge by position; other lists are replaced whole.
            for (std::size_t i = 0; i < value.size(); ++i)
                (*was)[i] = applied((*was)[i], value[i]);
        } else {
            before[key] = value;
        }
    }
    return before;
}

} // namespace

QList<Json> streamedLinesFromLog(const QStringList& logLines) {
    const QString whole = QStringLiteral("获取到流数据: ");
    const QString changed = QStringLiteral("获取到流数据 (较上一行): ");
    QList<Json> lines;
    Json lastObject; // changes are told against the last line that was an object
    for (const QString& line : logLines) {
        if (const qsizetype at = line.indexOf(whole); at >= 0) {
            // Malformed text becomes a discarded value here instead of throwing, and leaves
            // lastObject untouched.
            lines.append(Json::parse(line.mid(at + whole.size()).toStdString(), nullptr, false));
        } else if (const qsizetype from = line.indexOf(changed); from >= 0) {
            const Json changes = Json::parse(line.mid(from + changed.size()).toStdString());
            lines.append(applied(lastObject, changes));
        } else {
            continue;
        }
        if (lines.last().is_object())
            lastObject = lines.last();
    }
    return lines;
}
