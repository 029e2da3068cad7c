#pragma once

#include "framework/observable/listeners.h"

#include <functional>

// A plain value that tells its listeners about every change and is read synchronously. Unlike
// an observable value it has no label, no empty-value rules and no error state.
template <typename T> class ValueHolder {
public:
    explicit ValueHolder(T initial = T{})
        : m_value(std::move(initial)) {}

    const T& value() const { return m_value; }
    void set(T value) {
        m_value = std::move(value);
        m_listeners.notify(m_value);
    }
    Subscription listen(std::function<void(const T&)> listener) {
        return m_listeners.add(std::move(listener));
    }
    bool hasListeners() const { return m_listeners.size() > 0; }
    // Drops every listener (the holder is being released).
    void release() { m_listeners.clear(); }

private:
    T m_value;
    Listeners<T> m_listeners;
};
