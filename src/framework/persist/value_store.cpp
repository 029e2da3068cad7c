/*
 * Holds the pointer to the process's current store, the registry of values whose writes may be
 * waiting, and a store that keeps its entries in a hash. PendingWrites objects enter the registry
 * when constructed and leave it when destroyed, so flushAll reaches them without owning them.
 */
#include "value_store.h"

#include "persisted.h"

#include <QList>

namespace {
ValueStore* g_current = nullptr;

// Never destroyed: values of holders that live until the end of the process leave it last.
QList<PendingWrites*>& pendingWrites() {
    static auto* all = new QList<PendingWrites*>;
    return *all;
}
} // namespace

PendingWrites::PendingWrites() {
    pendingWrites().append(this);
}

PendingWrites::~PendingWrites() {
    pendingWrites().removeOne(this);
}

void PendingWrites::flushAll() {
    // With A, B and C registered, if flushing A destroys B, the copy still holds B's pointer, but
    // the contains check fails and B is not touched.
    for (PendingWrites* value : QList(pendingWrites())) // a write may end another value
        if (pendingWrites().contains(value))
            value->flush();
}

ValueStore* ValueStore::current() {
    return g_current;
}

void ValueStore::setCurrent(ValueStore* store) {
    // Values attached through persist keep the store they were given then; a later change here
    // does not move them.
    g_current = store;
}

std::shared_ptr<const Json> ValueStore::readShared(const QString& key) const {
    std::optional<Json> value = read(key);
    return value ? std::make_shared<const Json>(std::move(*value)) : nullptr;
}

std::optional<Json> MemoryValueStore::read(const QString& key) const {
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

QStringList ValueStore::keysStartingWith(const QString&) const {
    return {};
}

QStringList MemoryValueStore::keysStartingWith(const QString& prefix) const {
    QStringList keys;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
        if (it.key().startsWith(prefix))
            keys << it.key();
    // QHash iterates in no fixed order, so the promised order comes from this sort.
    keys.sort();
    return keys;
}

void MemoryValueStore::write(const QString& key, const Json& value) {
    m_values.insert(key, value);
}

void MemoryValueStore::remove(const QString& key) {
    m_values.remove(key);
}

void MemoryValueStore::clear() {
    m_values.clear();
}

void MemoryValueStore::removeStartingWith(const QString& prefix) {
    m_values.removeIf([&prefix](const auto& entry) { return entry.key().startsWith(prefix); });
}
