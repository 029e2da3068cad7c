#pragma once

#include "framework/json_variant.h"

#include <QByteArrayView>

// The one way JSON text from the network (bodies, streamed lines, the stored login token)
// becomes a value. Copies, records, the QML edge and the box store all walk a value
// recursively, so a value nested deeper than any record needs would exhaust the stack there;
// it is refused while parsing, before anything is built from it.
inline constexpr int maxServiceJsonDepth = 64;

struct ServiceJson {
    Json value; // discarded unless the text was JSON nested at most maxServiceJsonDepth deep
    bool tooDeep = false;

    bool ok() const { return !value.is_discarded(); }
};

ServiceJson parseServiceJson(QByteArrayView text);
