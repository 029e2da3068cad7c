#pragma once

#include "message_result_do.h"

#include <QList>
#include <functional>
#include <optional>
#include <string>

// Versions of a message: an answer asked again, a question edited and sent again. A chat's list
// (newest first) is always the one conversation shown. The message where versions part (the
// "head") keeps the others in its `extension` under "versions":
//     {"shown": <1-based place of the shown version>, "others": [<tail>, ...]}
// where each tail is another version of the head followed by everything that came after it in
// that version, in the list's own stored form (newest first, so the head is its last element).
// "others" is in the versions' order with the shown one left out. A tail's head carries no
// "versions" of its own; messages further on may, for versions nested inside a version. A reader
// that knows nothing of versions reads the shown conversation.
namespace message_versions {

inline constexpr const char* key = "versions";

struct Place {
    int index = 1; // 1-based
    int count = 1;
};

// Where `head` stands among its versions; 1 of 1 for a message without (readable) versions.
Place placeOf(const MessageResultDO& head);

// `tail` (newest first) is the version shown now, its head last. Returns `next`, the head of a
// new version shown after all the others, carrying them and `tail` as one of them.
MessageResultDO withNewVersion(QList<MessageResultDO> tail, MessageResultDO next);

// The tail to show instead of `tail` when walking `step` versions from the one shown; empty when
// that passes the first or the last (walking stops there).
QList<MessageResultDO> walked(const QList<MessageResultDO>& tail, int step);

// The tail to show once the version shown in `tail` is removed: its next neighbour, else the
// previous one; empty when there is no other version.
QList<MessageResultDO> withoutShown(const QList<MessageResultDO>& tail);

// `message` as the version shown alone, without the others it carries: for a copy kept apart
// from its chat (a favourite).
MessageResultDO shownAlone(MessageResultDO message);

// Calls `onId` with the id of every message of `storedList` (a list in stored form, newest
// first), also of those in versions not shown, until it returns true; returns whether one did.
bool anyId(const nlohmann::ordered_json& storedList,
           const std::function<bool(const std::string&)>& onId);

// What to show so that the message with `id` is among the shown: the rows 0..`row` of
// `newestFirst` give way to `tail`, the versions holding it walked to. None when it is shown
// already or in no version.
struct Revealed {
    int row = -1;
    QList<MessageResultDO> tail;
};
std::optional<Revealed> revealing(const QList<MessageResultDO>& newestFirst, const QString& id);

// The heads of the versions `head` carries, as ids of their messages.
QStringList otherHeadIds(const MessageResultDO& head);

// Puts `message` into `newestFirst` where a message with its id is; else, when it carries
// versions one of whose heads is in the list, in place of that head and everything newer (they
// are among the versions it carries); else at the top.
void place(QList<MessageResultDO>& newestFirst, const MessageResultDO& message);

} // namespace message_versions
