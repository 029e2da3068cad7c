#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace devserver {

// Splits a server-sent-events byte stream into the data of its events. Lines may end in
// "\n", "\r\n" or "\r" and may be cut anywhere between two reads.
class SseReader {
public:
    // Receives one event's data; false stops the reading.
    using DataHandler = std::function<bool(const std::string& data)>;

    // False when the handler asked to stop.
    bool feed(std::string_view bytes, const DataHandler& onData);
    // Hands over an event the stream ended without closing with a blank line.
    bool finish(const DataHandler& onData);

private:
    bool endLine(const DataHandler& onData);
    bool dispatch(const DataHandler& onData);

    std::string m_line;
    std::string m_data;
    bool m_hasData = false;
    bool m_afterCarriageReturn = false;
};

} // namespace devserver
