#include "message_versions.h"

#include "framework/failure.h"

#include <optional>

namespace message_versions {
namespace {

using Json = nlohmann::ordered_json;

struct Versions {
    int shown = 1;
    Json others = Json::array(); // each a tail in stored form
    int count() const { return int(others.size()) + 1; }
};

// The versions `head` carries, when they are in the form described in the header; anything else
// is read as none (and left as it is).
std::optional<Versions> read(const MessageResultDO& head) {
    if (!head.extension.is_object())
        return std::nullopt;
    const auto at = head.extension.find(key);
    if (at == head.extension.end() || !at->is_object())
        return std::nullopt;
    const auto shown = at->find("shown");
    const auto others = at->find("others");
    if (shown == at->end() || others == at->end() || !shown->is_number_integer() ||
        !others->is_array())
        return std::nullopt;
    for (const Json& tail : *others)
        if (!tail.is_array() || tail.empty())
            return std::nullopt;
    Versions versions{.shown = shown->get<int>(), .others = *others};
    if (versions.shown < 1 || versions.shown > versions.count())
        return std::nullopt;
    return versions;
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
    const std::optional<Versions> versions = read(head);
    return versions ? Place{versions->shown, versions->count()} : Place{};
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
