#pragma once

#include "framework/observable/listeners.h"
#include "framework/observable/observable_base.h"
#include "framework/observable/value_traits.h"

#include <functional>
#include <optional>

struct ObservableOptions {
    bool acceptEmpty = false; // publish empty values instead of refusing them
    bool distinct = false;    // refuse a value equal to the latest one
    bool replay = true; // a new listener first receives the latest value (false: event stream)
};

// Receives what an observable publishes, to store it somewhere (the persisted-values box).
template <typename T> class PublishSink {
public:
    virtual ~PublishSink() = default;
    virtual void published(const T& value) = 0;
    // The value went back to its initial value (absent when it has none).
    virtual void wasReset(const std::optional<T>& initial) = 0;
    virtual void closing() = 0;
};

// An observable value: keeps its latest value, publishes each new one to its listeners, and
// shows its state to QML through ObservableBase.
template <typename T> class Observable : public ObservableBase {
public:
    using ValueListener = std::function<void(const T&)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    Observable(QString label, std::optional<T> initial = std::nullopt,
               ObservableOptions options = {}, QObject* parent = nullptr)
        : ObservableBase(std::move(label), parent)
        , m_initial(initial)
        , m_value(std::move(initial))
        , m_options(options) {}
    ~Observable() override { close(); }

    const std::optional<T>& value() const { return m_value; }
    const std::optional<T>& initialValue() const { return m_initial; }
    const ObservableOptions& options() const { return m_options; }

    // Publishes a value. Returns false when the value was refused (empty, not distinct, closed).
    bool add(T value) {
        if (m_closed) {
            warnRefused("已关闭, 忽略新值");
            return false;
        }
        if (!m_options.acceptEmpty && isEmptyValue(value)) {
            warnRefused("拒绝空值");
            return false;
        }
        if (m_options.distinct && m_value && !m_error && sameValue(*m_value, value))
            return false;
        setLatest(std::move(value));
        return true;
    }

    void addError(std::exception_ptr error) {
        if (m_closed || !error)
            return;
        m_error = error;
        m_errors.notify(error);
        emit changed();
    }

    // Publishes the initial value again, or goes back to "no value yet" when there is none.
    void reset() {
        if (m_closed)
            return;
        m_error = nullptr;
        if (m_sink)
            m_sink->wasReset(m_initial);
        beforeChange();
        m_value = m_initial;
        afterChange();
        if (m_value)
            m_values.notify(*m_value);
        emit changed();
    }

    // Listens to values and errors. Unless this is an event stream, the latest value (or error)
    // is delivered at once.
    Subscription listen(ValueListener onValue, ErrorListener onError = {}) {
        if (m_options.replay) {
            if (m_error && onError)
                onError(m_error);
            else if (m_value && !m_error)
                onValue(*m_value);
        }
        Subscription values = m_values.add(std::move(onValue));
        if (!onError)
            return values;
        auto both = std::make_shared<std::pair<Subscription, Subscription>>(
            std::move(values), m_errors.add(std::move(onError)));
        return Subscription([both] {
            both->first.cancel();
            both->second.cancel();
        });
    }

    // Stops publishing: listeners are dropped and later values refused. Pending stores are
    // flushed first so nothing published is lost.
    void close() {
        if (m_closed)
            return;
        if (m_sink)
            m_sink->closing();
        m_closed = true;
        m_values.clear();
        m_errors.clear();
    }

    // Installs the sink that stores published values (one per observable).
    void setSink(PublishSink<T>* sink) { m_sink = sink; }
    // Sets the latest value without refusals and without reaching the sink: a value read back
    // from storage.
    void restore(T value) {
        beforeChange();
        m_value = std::move(value);
        afterChange();
        m_error = nullptr;
        m_values.notify(*m_value);
        emit changed();
    }

    QVariant variantValue() const override { return m_value ? toVariant(*m_value) : QVariant(); }
    bool hasValue() const override { return m_value.has_value(); }
    bool isEmpty() const override { return m_value && isEmptyValue(*m_value); }

protected:
    // Called around every change of the latest value (row-level models need both moments).
    virtual void beforeChange() {}
    virtual void afterChange() {}

    // Changes the latest value in place (row edits of big lists) and publishes it.
    template <typename F> void mutateLatest(F&& change) {
        if (m_closed)
            return;
        beforeChange();
        if (!m_value)
            m_value = T{};
        change(*m_value);
        afterChange();
        m_error = nullptr;
        if (m_sink)
            m_sink->published(*m_value);
        m_values.notify(*m_value);
        emit changed();
    }

    void setLatest(T value) {
        beforeChange();
        m_value = std::move(value);
        afterChange();
        m_error = nullptr;
        if (m_sink)
            m_sink->published(*m_value);
        m_values.notify(*m_value);
        emit changed();
    }

private:
    std::optional<T> m_initial;
    std::optional<T> m_value;
    ObservableOptions m_options;
    Listeners<T> m_values;
    Listeners<std::exception_ptr> m_errors;
    PublishSink<T>* m_sink = nullptr;
};
