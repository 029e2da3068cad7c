/*
 * Checks an uploaded crash envelope and keeps it on disk as one file named after its event id. The
 * checks in store() run before it takes the lock, and the envelope is then written whole and
 * unchanged. ids() rebuilds its answer from the directory listing, so the files themselves are the
 * only index.
 */
#include "crash/crash_report_store.h"

#include "core/envelope.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

namespace devserver {

namespace {

const QRegularExpression& eventIdForm() {
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    return form;
}

std::optional<Json> jsonLine(const std::string& text) {
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return std::nullopt;
    return value;
}

} // namespace

CrashReportStore::CrashReportStore(std::string directory)
    : m_directory(std::move(directory)) {}

std::optional<std::string> CrashReportStore::store(const std::string& envelope,
                                                   std::string& error) {
    // Header line, then at least one item: its header line and its payload.
    const std::size_t headerEnd = envelope.find('\n');
    // Without a first newline the second search is skipped, since npos + 1 would wrap to 0 and
    // search from the start.
    const std::size_t itemEnd =
        headerEnd == std::string::npos ? headerEnd : envelope.find('\n', headerEnd + 1);
    if (itemEnd == std::string::npos) {
        error = "not an envelope";
        return std::nullopt;
    }
    const std::optional<Json> header = jsonLine(envelope.substr(0, headerEnd));
    const std::optional<Json> item =
        jsonLine(envelope.substr(headerEnd + 1, itemEnd - headerEnd - 1));
    if (!header || !item || !item->contains("type") || !(*item)["type"].is_string()) {
        error = "envelope header or item header is not a JSON object with a type";
        return std::nullopt;
    }
    // A missing or non-string event_id becomes an empty id, which the pattern below refuses.
    const auto idField = header->find("event_id");
    const std::string id =
        idField != header->end() && idField->is_string() ? idField->get<std::string>() : "";
    if (!eventIdForm().match(QString::fromStdString(id)).hasMatch()) {
        error = "event_id must be 32 lowercase hexadecimal digits";
        return std::nullopt;
    }
    const std::string payload = envelope.substr(itemEnd + 1);
    // The declared length is only a lower bound: a 12-byte payload passes with length 10, as more
    // items may follow, and fails with 13. An absent or negative length is not checked.
    if (item->contains("length") && (*item)["length"].is_number_unsigned() &&
        (*item)["length"].get<std::size_t>() > payload.size()) {
        error = "item shorter than its length";
        return std::nullopt;
    }

    std::lock_guard lock(m_mutex);
    const QString directory = QString::fromStdString(m_directory);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier report
    // with the same id intact.
    QSaveFile file(directory + QStringLiteral("/") + QString::fromStdString(id) +
                   QStringLiteral(".envelope"));
    if (!QDir().mkpath(directory) || !file.open(QIODevice::WriteOnly) ||
        file.write(envelope.data(), static_cast<qint64>(envelope.size())) !=
            static_cast<qint64>(envelope.size()) ||
        !file.commit()) {
        error = "cannot write the report";
        return std::nullopt;
    }
    return id;
}

std::vector<std::string> CrashReportStore::ids() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    const QStringList files = QDir(QString::fromStdString(m_directory))
                                  .entryList({QStringLiteral("*.envelope")}, QDir::Files);
    // 9 is the length of ".envelope".
    for (const QString& file : files)
        out.push_back(file.chopped(9).toStdString());
    return out;
}

} // namespace devserver
