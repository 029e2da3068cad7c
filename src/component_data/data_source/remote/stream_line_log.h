#pragma once

#include "framework/json_variant.h"

#include <QByteArray>
#include <optional>

// The info line logged for each streamed line. Every line repeats the answer so far, so logging
// lines whole writes a long answer's text hundreds of times over. Instead:
// - the first line, any line that is no JSON object, and a line that lacks a member the line
//   before had, are logged whole: "获取到流数据: " + the line;
// - any other line is logged as what it changes: "获取到流数据 (较上一行): " + an object holding
//   only the members that differ from the line before. A text that goes on from the one before
//   is given as "+name": the part it adds; a changed object as its own changes; a list of objects
//   of the same length as each element's changes ({} for one unchanged); anything else whole.
class StreamLineLog {
public:
    // `parsed` is the line read as JSON, discarded when it is none.
    void log(const QByteArray& line, const Json& parsed);

private:
    std::optional<Json> m_last; // the last object line
};
