#pragma once

#include "framework/json_variant.h"

#include <QByteArray>
#include <string>

// The info line logged for each streamed line ("获取到流数据: ..."). Every line repeats the
// answer so far, so logging lines whole writes a long answer's text hundreds of times over.
// A line whose "data"."text" goes on from the last line's is logged with that text replaced by
// what it adds, under the key "+text"; any other line is logged whole.
class StreamLineLog {
public:
    // `parsed` is the line read as JSON, discarded when it is none.
    void log(const QByteArray& line, const Json& parsed);

private:
    std::string m_text; // the last line's text
};
