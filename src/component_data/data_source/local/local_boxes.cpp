/*
 * Keeps one BoxStore and one BoxValueStore for the process in two function-local slots. The store
 * is built on first use; openPersistedValues lays the value store over one of its boxes and hands
 * it to the framework as the current ValueStore. BoxValueStore turns text keys into BoxKey and
 * works on a Box it refers to but does not own, so the BoxStore has to outlive it.
 */
#include "local_boxes.h"

#include "app_paths.h"

#include <memory>

namespace {

std::unique_ptr<BoxStore>& storeSlot() {
    static std::unique_ptr<BoxStore> store;
    return store;
}

std::unique_ptr<BoxValueStore>& persistedSlot() {
    static std::unique_ptr<BoxValueStore> values;
    return values;
}

} // namespace

BoxStore& LocalBoxes::store() {
    auto& store = storeSlot();
    // After closeAll the slot is empty again, so the next call builds a new store and asks
    // AppPaths for the directory anew.
    if (!store) {
        BoxStore::Options options;
        options.setAsideUnreadable = true; // the program runs on with a fresh box, not storeless
        store = std::make_unique<BoxStore>(AppPaths::boxDirectory(), std::move(options));
    }
    return *store;
}

void LocalBoxes::openPersistedValues() {
    persistedSlot() =
        std::make_unique<BoxValueStore>(store().open(QStringLiteral("persisted_values")));
    ValueStore::setCurrent(persistedSlot().get());
}

void LocalBoxes::closeAll() {
    if (ValueStore::current() == persistedSlot().get())
        ValueStore::setCurrent(nullptr);
    // The value store refers to a box of the BoxStore, so it has to go first.
    persistedSlot().reset();
    storeSlot().reset();
}

// Looks at the slot instead of calling store(), which would create a store just to flush it.
void LocalBoxes::flushAll() {
    if (storeSlot())
        storeSlot()->flushAll();
}

std::optional<Json> BoxValueStore::read(const QString& key) const {
    if (const BoxValue* value = m_box.find(BoxKey(key)))
        return *value;
    return std::nullopt;
}

std::shared_ptr<const Json> BoxValueStore::readShared(const QString& key) const {
    return m_box.findShared(BoxKey(key));
}

void BoxValueStore::write(const QString& key, const Json& value) {
    m_box.put(BoxKey(key), value);
}

void BoxValueStore::writeAndWait(const QString& key, const Json& value) {
    m_box.put(BoxKey(key), value).waitForAccepted();
}

void BoxValueStore::remove(const QString& key) {
    m_box.remove(BoxKey(key));
}

void BoxValueStore::clear() {
    m_box.clear();
}

QStringList BoxValueStore::keysStartingWith(const QString& prefix) const {
    // Matching is case-sensitive on UTF-8 bytes: "chat" finds "chat.1" but not "Chat.1", and an
    // empty prefix finds every text key.
    const std::string start = prefix.toStdString();
    QStringList matching;
    for (const BoxKey& key : m_box.keys())
        if (key.isText() && key.text().starts_with(start))
            matching << QString::fromStdString(key.text());
    return matching;
}

void BoxValueStore::removeStartingWith(const QString& prefix) {
    const std::string start = prefix.toStdString();
    std::vector<BoxKey> matching;
    for (const BoxKey& key : m_box.keys()) {
        if (key.isText() && key.text().starts_with(start))
            matching.push_back(key);
    }
    m_box.removeAll(matching);
}
