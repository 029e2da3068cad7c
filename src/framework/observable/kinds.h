#pragma once

#include "framework/observable/observable.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>

// The kinds of observable value the state holders use. All share Observable's rules.

using BoolValue = Observable<bool>;

// A value that may be absent; publishing absent is allowed.
template <typename T> class OptionalValue : public Observable<std::optional<T>> {
public:
    explicit OptionalValue(QString label, std::optional<T> initial = std::nullopt,
                           ObservableOptions options = {.acceptEmpty = true},
                           QObject* parent = nullptr)
        : Observable<std::optional<T>>(std::move(label), std::optional<std::optional<T>>(initial),
                                       options, parent) {}
};

// A source of values and errors that can be listened to, such as a live query of the store.
template <typename T>
using StreamSource = std::function<Subscription(std::function<void(const T&)>,
                                                std::function<void(std::exception_ptr)>)>;

// A value fed by a stream: every value or error of the source is published.
template <typename T> class StreamValue : public Observable<T> {
public:
    using Observable<T>::Observable;
    ~StreamValue() override { m_feed.cancel(); }

    void bind(const StreamSource<T>& source) {
        m_feed = source([this](const T& v) { this->add(v); },
                        [this](std::exception_ptr e) { this->addError(e); });
    }
    void unbind() { m_feed.cancel(); }

private:
    Subscription m_feed;
};

// A value with its own fetch operation: `update` publishes the result, or the failure as an error.
template <typename T> class Fetchable : public Observable<T> {
public:
    using Fetch = std::function<QCoro::Task<T>()>;

    Fetchable(QString label, Fetch fetch, std::optional<T> initial = std::nullopt,
              ObservableOptions options = {}, QObject* parent = nullptr)
        : Observable<T>(std::move(label), std::move(initial), options, parent)
        , m_fetch(std::move(fetch)) {}

    // Returns whether a value was published. Failures never escape: they become the error.
    QCoro::Task<bool> update() {
        QPointer<ObservableBase> alive = this; // the holder may be disposed while we wait
        try {
            T value = co_await m_fetch();
            co_return alive&& this->add(std::move(value));
        } catch (...) {
            if (alive)
                this->addError(std::current_exception());
            co_return false;
        }
    }

private:
    Fetch m_fetch;
};
