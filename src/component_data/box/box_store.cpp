/*
 * Keeps one open box per normalised name in a map and hands out references that stay usable until
 * that box is closed. Every box is opened with the same file system and the same two workers, so
 * the boxes share their queues. Opening looks in the map first and touches the disk only on a
 * miss; closing takes the entry out of the map before shutting the box down.
 */
#include "box_store.h"

#include "box_error.h"
#include "box_file_system.h"
#include "box_files.h"
#include "box_log.h"
#include "box_worker.h"
#include "framework/logger.h"

#include <QDir>

BoxStore::BoxStore(QString directory)
    : BoxStore(std::move(directory), Options{}) {}

BoxStore::BoxStore(QString directory, Options options)
    : m_directory(QDir::cleanPath(directory))
    , m_options(std::move(options))
    , m_writer(std::make_shared<BoxWorker>())
    , m_maintenance(std::make_shared<BoxWorker>()) {
    if (!m_options.fileSystem)
        m_options.fileSystem = systemFileSystem();
}

BoxStore::~BoxStore() {
    m_boxes.clear();
}

Box& BoxStore::open(const QString& name) {
    const QString normalised = normalisedBoxName(name);
    if (const auto at = m_boxes.find(normalised); at != m_boxes.end())
        return *at->second;
    const BoxFiles files{m_directory, normalised};
    std::unique_ptr<Box> box;
    try {
        box = Box::open(files, m_options.fileSystem, m_writer, m_maintenance, m_options.flushDelay);
    } catch (const BoxError& error) {
        // Other kinds, such as Locked or Io, pass through even with the option on, so only an
        // unreadable file is renamed.
        if (error.kind != BoxError::Kind::Unreadable || !m_options.setAsideUnreadable)
            throw;
        // Everything else in the store stays usable; the unreadable file is kept whole.
        const QString aside = setBoxAside(*m_options.fileSystem, files);
        L::w(QStringLiteral("box store: %1; it was set aside as %2 and a fresh box started")
                 .arg(error.text(), aside),
             lcBox());
        // Recorded before the second open, so takeSetAside still reports the rename if that open
        // throws.
        m_setAside.push_back({normalised, aside, error.text()});
        box = Box::open(files, m_options.fileSystem, m_writer, m_maintenance, m_options.flushDelay);
    }
    return *m_boxes.emplace(normalised, std::move(box)).first->second;
}

Box* BoxStore::find(const QString& name) const {
    const auto at = m_boxes.find(name.toLower());
    return at == m_boxes.end() ? nullptr : at->second.get();
}

void BoxStore::close(const QString& name) {
    const auto at = m_boxes.find(name.toLower());
    if (at == m_boxes.end())
        return;
    const std::unique_ptr<Box> box = std::move(at->second);
    // Erased before close() can throw, which lets the loop in closeAll end. From here `name` may
    // dangle, since closeAll passes the entry's own key.
    m_boxes.erase(at);
    box->close();
}

void BoxStore::flushAll() {
    for (const auto& [name, box] : m_boxes)
        box->flush();
}

void BoxStore::closeAll() {
    std::exception_ptr failure;
    while (!m_boxes.empty()) {
        try {
            close(m_boxes.begin()->first);
        } catch (...) {
            // A later failure replaces an earlier one: if boxes "a" and "b" both fail, the error
            // of "b" is rethrown once the map is empty.
            failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}
