#pragma once

#include "component_data/model/chat/message_result_do.h"

#include <QList>
#include <QString>

class ValueStore;

// Reads a chat's stored message list, keeping every message that can be read. When some cannot,
// the stored entry is copied whole under a side key ("<key>/unreadable-<UTC time>") for rescue
// and what was skipped is logged: one bad message never costs the others.
QList<MessageResultDO> readStoredMessageList(const nlohmann::ordered_json& stored,
                                             const QString& key, ValueStore& store);
