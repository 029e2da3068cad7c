#pragma once

#include "framework/json_variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The persisted-values box as the state framework sees it: JSON values under text keys. Reads
// come from memory; writes are accepted at once (a failed write throws).
class ValueStore {
public:
    virtual ~ValueStore() = default;
    virtual std::optional<Json> read(const QString& key) const = 0;
    // The value that stays as it is while the store moves on (null when absent), for readers on
    // other threads. Stores that keep values shared hand theirs out; others give a copy.
    virtual std::shared_ptr<const Json> readShared(const QString& key) const;
    virtual void write(const QString& key, const Json& value) = 0;
    // Writes and waits until the write would survive the end of the process (not a power cut):
    // for the few writes that must never be lost to a crash.
    virtual void writeAndWait(const QString& key, const Json& value) { write(key, value); }
    virtual void remove(const QString& key) = 0;
    virtual void clear() = 0;
    // Removes every key that begins with `prefix`, in one write.
    virtual void removeStartingWith(const QString& prefix) = 0;
    // The keys that begin with `prefix`, in order.
    virtual QStringList keysStartingWith(const QString& prefix) const;

    // The process's persisted-values box, installed at start-up before any state holder exists.
    static ValueStore* current();
    static void setCurrent(ValueStore* store);
};

// A store that forgets everything at exit: the box before the disk store is attached, and tests.
class MemoryValueStore : public ValueStore {
public:
    std::optional<Json> read(const QString& key) const override;
    void write(const QString& key, const Json& value) override;
    void remove(const QString& key) override;
    void clear() override;
    void removeStartingWith(const QString& prefix) override;
    QStringList keysStartingWith(const QString& prefix) const override;
    qsizetype size() const { return m_values.size(); }

private:
    QHash<QString, Json> m_values;
};
