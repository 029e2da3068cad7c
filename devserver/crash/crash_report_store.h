#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// Crash reports as the clients uploaded them, one file per report ("<event id>.envelope") in
// the "crash_reports" folder of the data directory.
class CrashReportStore {
public:
    explicit CrashReportStore(std::string directory);

    // Checks the envelope's form and stores it; returns its event id, or empty with `error`
    // set when the upload is not an envelope the service takes.
    std::optional<std::string> store(const std::string& envelope, std::string& error);
    // The stored reports' event ids, in no particular order.
    std::vector<std::string> ids() const;

    const std::string& directory() const { return m_directory; }

private:
    std::string m_directory;
    mutable std::mutex m_mutex;
};

} // namespace devserver
