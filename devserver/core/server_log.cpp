/*
 * Formats each message as one stamped line and sends it to standard error, a file and a sink, as
 * far as each is set. One mutex covers both writing and changing the file, so lines from different
 * threads do not mix.
 */
#include "core/server_log.h"

#include <QDateTime>

namespace devserver {

ServerLog::ServerLog(bool toStderr, std::function<void(const std::string&)> sink)
    : m_toStderr(toStderr)
    , m_sink(std::move(sink)) {}

ServerLog::~ServerLog() {
    if (m_file)
        std::fclose(m_file);
}

bool ServerLog::openFile(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (m_file)
        std::fclose(m_file);
    // After a failed open m_file is null, and write() then skips the file.
    m_file = std::fopen(path.c_str(), "a");
    return m_file != nullptr;
}

void ServerLog::info(const std::string& message) {
    write("INFO ", message);
}
void ServerLog::warning(const std::string& message) {
    write("WARN ", message);
}
void ServerLog::error(const std::string& message) {
    write("ERROR", message);
}

void ServerLog::write(const char* level, const std::string& message) {
    const std::string stamp = QDateTime::currentDateTime()
                                  .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                  .toStdString();
    const std::string line = stamp + ' ' + level + ' ' + message;
    std::lock_guard lock(m_mutex);
    if (m_toStderr) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    if (m_file) {
        std::fprintf(m_file, "%s\n", line.c_str());
        std::fflush(m_file);
    }
    // Runs with the mutex held, so the sink must not log through this same object.
    if (m_sink)
        m_sink(line);
}

} // namespace devserver
