/*
 * Writes each entry as one line of JSON at the end of a file, under a mutex so that lines from
 * parallel calls do not mix.
 */
#include "content/feedback_store.h"

#include <QFile>

#include <stdexcept>

namespace devserver {

FeedbackStore::FeedbackStore(std::string file)
    : m_file(std::move(file)) {}

void FeedbackStore::append(const Json& entry) {
    std::lock_guard lock(m_mutex);
    QFile file(QString::fromStdString(m_file));
    // Append mode creates a missing file but not a missing directory, which ends in the throw.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("cannot write " + m_file);
    file.write(QByteArray::fromStdString(toJsonText(entry) + "\n"));
}

} // namespace devserver
