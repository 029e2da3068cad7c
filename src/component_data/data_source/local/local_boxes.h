#pragma once

#include "component_data/box/box_store.h"
#include "framework/persist/value_store.h"

// The process's box store, in the application's data directory, and the persisted-values box
// that the state framework reads every persisted value from.
class LocalBoxes {
public:
    static BoxStore& store();
    // Opens the persisted-values box and makes it the framework's store (start step 4).
    static void openPersistedValues();
    // Closes every box (tests, and the end of a command-line run): flushes them to disk.
    static void closeAll();
    // Writes every open box to stable storage, leaving them open (the session is being saved).
    static void flushAll();
};

// The persisted-values box: JSON values under text keys, in a box of the store.
class BoxValueStore : public ValueStore {
public:
    explicit BoxValueStore(Box& box)
        : m_box(box) {}
    std::optional<Json> read(const QString& key) const override;
    std::shared_ptr<const Json> readShared(const QString& key) const override;
    void write(const QString& key, const Json& value) override;
    void writeAndWait(const QString& key, const Json& value) override;
    void remove(const QString& key) override;
    void clear() override;
    void removeStartingWith(const QString& prefix) override;
    QStringList keysStartingWith(const QString& prefix) const override;

private:
    Box& m_box;
};
