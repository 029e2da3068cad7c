#include "message_versions.h"

#include "framework/failure.h"

#include <algorithm>
#include <optional>

namespace message_versions {
namespace {

using Json = nlohmann::ordered_json;

struct Versions {
    int shown = 1;
    Json others = Json::array(); // each a tail in stored form
    int count() const { return int(others.size()) + 1; }
};

// The "versions" value `head` carries, when it is in the form described in the header; anything
// else is read as none (and left as it is). Points into `head`: nothing is copied.
const Json* readable(const MessageResultDO& head) {
    if (!head.extension.is_object())
        return nullptr;
    const auto at = head.extension.find(key);
    if (at == head.extension.end() || !at->is_object())
        return nullptr;
    const auto shown = at->find("shown");
    const auto others = at->find("others");
    if (shown == at->end() || others == at->end() || !shown->is_number_integer() ||
        !others->is_array())
        return nullptr;
    for (const Json& tail : *others)
        if (!tail.is_array() || tail.empty())
            return nullptr;
    const int place = shown->get<int>();
    if (place < 1 || place > int(others->size()) + 1)
        return nullptr;
    return &*at;
}

// The same as a copy, for edits.
std::optional<Versions> read(const MessageResultDO& head) {
    const Json* versions = readable(head);
    if (!versions)
        return std::nullopt;
    return Versions{.shown = versions->at("shown").get<int>(), .others = versions->at("others")};
}

void write(MessageResultDO& head, const Versions& versions) {
    if (!head.extension.is_object())
        head.extension = Json::object();
    if (versions.others.empty()) {
        head.extension.erase(key);
        return;
    }
    head.extension[key] = Json{{"shown", versions.shown}, {"others", versions.others}};
}

// `tail` in stored form, its head without the versions it carried.
Json storedTail(QList<MessageResultDO> tail) {
    tail.last() = shownAlone(std::move(tail.last()));
    return MessageResultDO::toJsonList(tail);
}

// Every version in order, the shown one (`tail`) among them.
Json allVersions(const QList<MessageResultDO>& tail, const Versions& versions) {
    Json all = versions.others;
    all.insert(all.begin() + (versions.shown - 1), storedTail(tail));
    return all;
}

// The version at `index` (0-based) of `all`, shown, carrying the rest; empty when unreadable.
QList<MessageResultDO> shownFrom(Json all, std::size_t index) {
    QList<MessageResultDO> tail;
    try {
        tail = MessageResultDO::fromJsonList(all.at(index));
    } catch (const Failure&) {
        return {};
    }
    all.erase(all.begin() + std::ptrdiff_t(index));
    write(tail.last(), {.shown = int(index) + 1, .others = std::move(all)});
    return tail;
}

} // namespace

Place placeOf(const MessageResultDO& head) {
    // Read by the views for every row drawn, also for each record of a streamed answer: the
    // versions it carries may hold a long chat, so they are counted where they are.
    const Json* versions = readable(head);
    return versions
               ? Place{versions->at("shown").get<int>(), int(versions->at("others").size()) + 1}
               : Place{};
}

MessageResultDO withNewVersion(QList<MessageResultDO> tail, MessageResultDO next) {
    const Versions versions = read(tail.last()).value_or(Versions{});
    Json all = allVersions(tail, versions);
    const int count = int(all.size()) + 1;
    write(next, {.shown = count, .others = std::move(all)});
    return next;
}

QList<MessageResultDO> walked(const QList<MessageResultDO>& tail, int step) {
    const std::optional<Versions> versions = read(tail.last());
    if (!versions)
        return {};
    const int target = versions->shown + step;
    if (step == 0 || target < 1 || target > versions->count())
        return {};
    return shownFrom(allVersions(tail, *versions), std::size_t(target - 1));
}

QList<MessageResultDO> withoutShown(const QList<MessageResultDO>& tail) {
    const std::optional<Versions> versions = read(tail.last());
    if (!versions)
        return {};
    // The others close up over the removed place: its next neighbour takes it, else the last.
    const std::size_t index =
        std::min<std::size_t>(std::size_t(versions->shown - 1), versions->others.size() - 1);
    return shownFrom(versions->others, index);
}

MessageResultDO shownAlone(MessageResultDO message) {
    if (message.extension.is_object())
        message.extension.erase(key);
    return message;
}

bool anyId(const Json& storedList, const std::function<bool(const std::string&)>& onId) {
    if (!storedList.is_array())
        return false;
    for (const Json& message : storedList) {
        if (!message.is_object())
            continue;
        const auto id = message.find("id");
        if (id != message.end() && id->is_string() && onId(id->get_ref<const std::string&>()))
            return true;
        const auto extension = message.find("extension");
        if (extension == message.end() || !extension->is_object())
            continue;
        const auto versions = extension->find(key);
        if (versions == extension->end() || !versions->is_object())
            continue;
        const auto others = versions->find("others");
        if (others != versions->end() && others->is_array())
            for (const Json& tail : *others)
                if (anyId(tail, onId))
                    return true;
    }
    return false;
}

std::optional<Revealed> revealing(const QList<MessageResultDO>& newestFirst, const QString& id) {
    const auto shown = [&id](const QList<MessageResultDO>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&id](const MessageResultDO& m) { return m.id == id; });
    };
    if (id.isEmpty() || shown(newestFirst))
        return std::nullopt;
    const std::string wanted = id.toStdString();
    const auto isWanted = [&wanted](const std::string& each) { return each == wanted; };
    for (int row = 0; row < newestFirst.size(); ++row) {
        // Looked through where they are; copied only for the version walked to.
        const Json* versions = readable(newestFirst.at(row));
        if (!versions)
            continue;
        const Json& others = versions->at("others");
        for (std::size_t other = 0; other < others.size(); ++other) {
            if (!anyId(others.at(other), isWanted))
                continue;
            const int shownPlace = versions->at("shown").get<int>();
            // Its place among all versions: the shown one sits before the others after it.
            const std::size_t index = other + (int(other) >= shownPlace - 1 ? 1 : 0);
            QList<MessageResultDO> tail = shownFrom(
                allVersions(newestFirst.first(row + 1), *read(newestFirst.at(row))), index);
            if (tail.isEmpty())
                return std::nullopt;
            // Versions nested inside the one walked to are walked the same way.
            if (std::optional<Revealed> inner = revealing(tail, id))
                tail = inner->tail + tail.mid(inner->row + 1);
            return Revealed{.row = row, .tail = std::move(tail)};
        }
    }
    return std::nullopt;
}

QStringList otherHeadIds(const MessageResultDO& head) {
    QStringList ids;
    if (const std::optional<Versions> versions = read(head))
        for (const Json& tail : versions->others)
            if (const Json& last = tail.back();
                last.is_object() && last.contains("id") && last.at("id").is_string())
                ids << QString::fromStdString(last.at("id").get<std::string>());
    return ids;
}

void place(QList<MessageResultDO>& newestFirst, const MessageResultDO& message) {
    for (MessageResultDO& stored : newestFirst) {
        if (stored.id && stored.id == message.id) {
            stored = message;
            return;
        }
    }
    const QStringList heads = otherHeadIds(message);
    for (qsizetype row = 0; row < newestFirst.size() && !heads.isEmpty(); ++row) {
        if (newestFirst.at(row).id && heads.contains(*newestFirst.at(row).id)) {
            newestFirst.remove(0, row + 1);
            break;
        }
    }
    newestFirst.prepend(message);
}

} // namespace message_versions
