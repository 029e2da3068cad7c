#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

namespace devserver {

// The service's own log: one timestamped line per event to standard error, to
// "devserver.log" in the data directory and to an optional sink. It carries the SMS codes
// (there is no SMS gateway) but never tokens or API keys.
class ServerLog {
public:
    ServerLog(bool toStderr, std::function<void(const std::string&)> sink);
    ~ServerLog();
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

    // Also appends to this file from now on; false when it cannot be opened.
    bool openFile(const std::string& path);

    void info(const std::string& message);
    void warning(const std::string& message);
    void error(const std::string& message);

private:
    void write(const char* level, const std::string& message);

    std::mutex m_mutex;
    bool m_toStderr;
    std::function<void(const std::string&)> m_sink;
    std::FILE* m_file = nullptr;
};

} // namespace devserver
