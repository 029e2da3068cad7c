#pragma once

#include "framework/failure.h"
#include "framework/logger.h"
#include "framework/observable/observable.h"
#include "framework/persist/value_store.h"

#include <QTimer>
#include <chrono>
#include <functional>

// Runs a store call nobody awaits: a failure goes to the error log, memory keeps the value.
template <typename F> void unawaitedStoreCall(const QString& key, F&& storeCall) {
    try {
        storeCall();
    } catch (...) {
        const auto error = std::current_exception();
        L::e(QStringLiteral("持久化写入失败 [%1]: %2, trace: %3")
                 .arg(key, failureText(error), failureTrace(error)));
    }
}

template <typename T> struct PersistOptions {
    std::function<T(const Json&)> reader; // may throw: the entry is then deleted
    std::function<Json(const T&)> writer;
    std::chrono::milliseconds quietPeriod{0}; // write only after no newer value came for this long
    // Asked before each write and removal; a false drops it (what the value belongs to is gone).
    std::function<bool()> mayWrite{};
};

// Values whose writes wait for their quiet period, so that the program can write them all now
// (before it quits, or when the window system asks it to save).
class PendingWrites {
public:
    virtual void flush() = 0;
    static void flushAll();

protected:
    PendingWrites();
    ~PendingWrites();
    PendingWrites(const PendingWrites&) = delete;
    PendingWrites& operator=(const PendingWrites&) = delete;
};

// Keeps one observable value in the persisted-values box under one key: reads it back when
// attached, writes every new value (the last one only, after the quiet period), writes the
// initial value or deletes the key on reset, and never writes errors.
template <typename T>
class Persisted : public QObject, public PublishSink<T>, public PendingWrites {
public:
    Persisted(Observable<T>* observable, QString key, PersistOptions<T> options, ValueStore* store)
        : QObject(observable)
        , m_observable(observable)
        , m_key(std::move(key))
        , m_options(std::move(options))
        , m_store(store) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(m_options.quietPeriod);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { flush(); });
        restore();
        m_observable->setSink(this);
    }
    ~Persisted() override {
        if (m_detached)
            return;
        flush();
        m_observable->setSink(nullptr);
    }

    const QString& key() const { return m_key; }
    bool hasPendingWrite() const { return m_pending; }

    // Writes a value still waiting for its quiet period now.
    void flush() override {
        m_timer.stop();
        if (!m_pending)
            return;
        m_pending = false;
        if (const auto& value = m_observable->value())
            write(*value);
    }

    void published(const T&) override {
        m_pending = true;
        if (m_options.quietPeriod.count() > 0)
            m_timer.start();
        else
            flush();
    }

    void wasReset(const std::optional<T>& initial) override {
        m_timer.stop();
        m_pending = false;
        if (initial && !isAbsent(*initial))
            write(*initial);
        else if (allowed())
            guarded([&] { m_store->remove(m_key); });
    }

    // The observable is closing (perhaps being destroyed): write what waits, then let go of it.
    void closing() override {
        flush();
        m_detached = true;
    }

private:
    static bool isAbsent(const T& value) {
        if constexpr (IsOptional<T>::value)
            return !value.has_value();
        else
            return false;
    }

    void restore() {
        const std::optional<Json> stored = m_store->read(m_key);
        if (!stored || stored->is_null()) {
            L::w(QStringLiteral("读取到 [%1] null缓存值, 直接略过").arg(m_observable->label()));
            return;
        }
        try {
            m_observable->restore(m_options.reader(*stored));
        } catch (...) {
            guarded([&] { m_store->remove(m_key); });
            L::w(QStringLiteral("读取持久层数据发生异常 %1, 删除key: [%2]")
                     .arg(failureText(std::current_exception()), m_key));
        }
    }

    bool allowed() const { return !m_options.mayWrite || m_options.mayWrite(); }

    void write(const T& value) {
        if (isAbsent(value) || !allowed())
            return;
        guarded([&] { m_store->write(m_key, m_options.writer(value)); });
    }

    template <typename F> void guarded(F&& storeCall) {
        unawaitedStoreCall(m_key, std::forward<F>(storeCall));
    }

    Observable<T>* m_observable;
    QString m_key;
    PersistOptions<T> m_options;
    ValueStore* m_store;
    QTimer m_timer;
    bool m_pending = false;
    bool m_detached = false;
};

// Persists `observable` under `key` in the process's persisted-values box (or `store`).
template <typename T>
Persisted<T>* persist(Observable<T>& observable, QString key, PersistOptions<T> options,
                      ValueStore* store = nullptr) {
    return new Persisted<T>(&observable, std::move(key), std::move(options),
                            store ? store : ValueStore::current());
}
