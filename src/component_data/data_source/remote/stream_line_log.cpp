/*
 * Shortens the log of a streamed answer by writing an object line as its difference from the last
 * one. log() compares the line with m_last through objectChanges(), which hands each shared member
 * to addChange(); that one calls back into objectChanges() for nested objects and lists of
 * objects. An empty optional at any depth travels up to log(), which then writes the raw line.
 */
#include "stream_line_log.h"

#include "component_data/data_source/remote/requester.h"
#include "framework/logger.h"

#include <algorithm>

namespace {

std::optional<Json> objectChanges(const Json& before, const Json& now);

// Tells `now`, the new value of member `key`, into `changes`; false when the line must be logged
// whole.
bool addChange(Json& changes, const std::string& key, const Json& before, const Json& now) {
    if (before == now)
        return true;
    if (before.is_string() && now.is_string()) {
        const auto& was = before.get_ref<const std::string&>();
        const auto& is = now.get_ref<const std::string&>();
        // For a member "text", growth from "Hel" to "Hello" is told as "+text": "lo"; a shortened
        // or rewritten text falls through and is given whole.
        if (is.size() > was.size() && is.starts_with(was)) {
            changes["+" + key] = is.substr(was.size());
            return true;
        }
    }
    if (before.is_object() && now.is_object()) {
        auto inner = objectChanges(before, now);
        if (inner)
            changes[key] = std::move(*inner);
        return inner.has_value();
    }
    const auto allObjects = [](const Json& list) {
        return std::all_of(list.begin(), list.end(), [](const Json& j) { return j.is_object(); });
    };
    if (before.is_array() && now.is_array() && before.size() == now.size() && allObjects(before) &&
        allObjects(now)) {
        Json elements = Json::array();
        for (std::size_t i = 0; i < now.size(); ++i) {
            auto inner = objectChanges(before[i], now[i]);
            // One element that lost a member makes the entire line be logged whole, not just this
            // list.
            if (!inner)
                return false;
            elements.push_back(std::move(*inner));
        }
        changes[key] = std::move(elements);
        return true;
    }
    changes[key] = now;
    return true;
}

// The members of `now` that differ from `before`; none when `now` lacks one of `before`'s.
std::optional<Json> objectChanges(const Json& before, const Json& now) {
    // A lost member has no form among the changes; leaving it out would read as unchanged.
    for (const auto& [key, value] : before.items())
        if (!now.contains(key))
            return std::nullopt;
    Json changes = Json::object();
    for (const auto& [key, value] : now.items()) {
        const auto was = before.find(key);
        if (was == before.end())
            changes[key] = value; // a member the line before did not have
        else if (!addChange(changes, key, *was, value))
            return std::nullopt;
    }
    return changes;
}

QString shown(const Json& value) {
    // Without the replace handler, dump() throws on text that is not valid UTF-8.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

void StreamLineLog::log(const QByteArray& line, const Json& parsed) {
    std::optional<Json> changes;
    if (m_last && parsed.is_object())
        changes = objectChanges(*m_last, parsed);
    // Set only after the comparison, which needs the older value; a line that is no object leaves
    // m_last as it was.
    if (parsed.is_object())
        m_last = parsed;
    if (changes)
        L::i(QStringLiteral("获取到流数据 (较上一行): ") + shown(*changes), lcHttp());
    else
        L::i(QStringLiteral("获取到流数据: ") + QString::fromUtf8(line), lcHttp());
}
