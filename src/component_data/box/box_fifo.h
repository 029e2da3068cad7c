#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

// A queue that takes at the back and gives at the front (and, to undo, at the back), kept in one
// vector: once it has grown, a steady flow of writes allocates nothing, where a deque allocates
// and frees a block every few elements. Taken elements are reset at once, so they hold no memory.
template <typename T> class BoxFifo {
public:
    using iterator = typename std::vector<T>::iterator;

    bool empty() const { return m_head == m_items.size(); }
    std::size_t size() const { return m_items.size() - m_head; }
    T& front() { return m_items[m_head]; }
    T& back() { return m_items.back(); }
    T& operator[](std::size_t i) { return m_items[m_head + i]; }
    iterator begin() { return m_items.begin() + std::ptrdiff_t(m_head); }
    iterator end() { return m_items.end(); }

    void push_back(T item) { m_items.push_back(std::move(item)); }
    void pop_back() {
        assert(!empty());
        m_items.pop_back();
        if (empty())
            clear();
    }
    void pop_front() {
        assert(!empty());
        m_items[m_head++] = T{};
        if (empty())
            clear();
        else if (m_head >= 64 && m_head * 2 >= m_items.size())
            compact(); // a queue that never empties: its taken slots go
    }
    void clear() {
        m_items.clear();
        m_head = 0;
    }

private:
    void compact() {
        m_items.erase(m_items.begin(), m_items.begin() + std::ptrdiff_t(m_head));
        m_head = 0;
    }

    std::vector<T> m_items;
    std::size_t m_head = 0; // the front; slots before it were taken
};
