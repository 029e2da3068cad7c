#pragma once

#include "box_key.h"
#include "box_value.h"

#include <QMetaType>
#include <memory>

// One change of a box: the key, its new value (none when deleted) and the deletion mark.
struct BoxEvent {
    BoxKey key;
    std::shared_ptr<const BoxValue> value; // null when deleted
    bool deleted = false;
};

Q_DECLARE_METATYPE(BoxEvent)
