#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A handle on one listener. Cancelling it (or destroying it) stops delivery; a handle outliving
// its source is harmless. Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel)
        : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto c = std::exchange(m_cancel, {}))
            c();
    }
    bool active() const { return bool(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// The listeners of one source. Listeners may subscribe or cancel while a notification runs:
// delivery goes to those registered when it began and still registered when their turn comes.
template <typename... Args> class Listeners {
    struct Entry {
        std::uint64_t id;
        std::function<void(Args...)> fn;
    };
    struct State {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
    };

public:
    Subscription add(std::function<void(Args...)> fn) {
        const std::uint64_t id = m_state->nextId++;
        m_state->entries.push_back({id, std::move(fn)});
        std::weak_ptr<State> weak = m_state;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->entries, [id](const Entry& e) { return e.id == id; });
        });
    }

    void notify(const Args&... args) const {
        const std::shared_ptr<State> state = m_state; // a listener may destroy our owner
        std::vector<std::uint64_t> ids;
        ids.reserve(state->entries.size());
        for (const Entry& e : state->entries)
            ids.push_back(e.id);
        for (std::uint64_t id : ids) {
            auto it = std::find_if(state->entries.begin(), state->entries.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it != state->entries.end()) {
                auto fn = it->fn; // the entry may be erased while it runs
                fn(args...);
            }
        }
    }

    void clear() { m_state->entries.clear(); }
    std::size_t size() const { return m_state->entries.size(); }

private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
