/*
 * Assembles events from bytes that arrive in arbitrary cuts. feed gathers characters into m_line,
 * endLine moves a data line's value into m_data, and a blank line makes dispatch hand m_data to
 * the handler. The partial state lives in the members, so one reader serves one stream, and finish
 * belongs after the last feed.
 */
#include "answers/sse_reader.h"

namespace devserver {

bool SseReader::feed(std::string_view bytes, const DataHandler& onData) {
    for (char c : bytes) {
        // The flag outlasts a call, so "\r" ending one read and "\n" starting the next still count
        // as one line end.
        if (m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            if (c == '\n')
                continue; // the second half of "\r\n"
        }
        if (c == '\r' || c == '\n') {
            m_afterCarriageReturn = c == '\r';
            if (!endLine(onData))
                return false;
        } else {
            m_line += c;
        }
    }
    return true;
}

bool SseReader::finish(const DataHandler& onData) {
    if (!m_line.empty() && !endLine(onData))
        return false;
    return dispatch(onData);
}

bool SseReader::endLine(const DataHandler& onData) {
    std::string line;
    line.swap(m_line);
    if (line.empty())
        return dispatch(onData);
    if (line.front() == ':')
        return true; // a comment, often sent to keep the connection open
    const std::size_t colon = line.find(':');
    const std::string field = line.substr(0, colon);
    if (field != "data")
        return true; // "event", "id" and "retry" carry nothing we use
    std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ')
        value.erase(0, 1);
    // Lines "data: a" and "data: b" give "a\nb". m_hasData, not the text, marks an event, so a
    // bare "data:" is handed over as an empty one.
    if (m_hasData)
        m_data += '\n';
    m_data += value;
    m_hasData = true;
    return true;
}

bool SseReader::dispatch(const DataHandler& onData) {
    if (!m_hasData)
        return true;
    std::string data;
    data.swap(m_data);
    m_hasData = false;
    return onData(data);
}

} // namespace devserver
