#pragma once

#include "box_value.h"

#include <QString>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

// The key of a box entry: an integer 0..4,294,967,295 or a text of at most 255 UTF-8 bytes.
// Anything else is refused with BoxError::Kind::BadKey when the key is made.
//
// Keys are ordered as the box lists them: all integers before all texts, integers ascending,
// texts by UTF-16 code units (so U+E000..U+FFFF sort after characters beyond U+FFFF, unlike a
// plain byte comparison of UTF-8).
class BoxKey {
public:
    static constexpr std::size_t maxTextBytes = 255;

    BoxKey() noexcept = default; // the integer key 0
    BoxKey(std::uint32_t integer) noexcept
        : m_integer(integer) {}
    // Any other integer type is checked at run time: negative or too large is refused.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, std::uint32_t>) BoxKey(T integer)
        : m_integer(checkedInteger(integer)) {}
    BoxKey(std::string_view utf8);
    BoxKey(const char* utf8)
        : BoxKey(std::string_view(utf8)) {}
    BoxKey(const std::string& utf8)
        : BoxKey(std::string_view(utf8)) {}
    BoxKey(const QString& text);

    // A text key read from a file: only its length is known to be valid.
    static BoxKey fromStoredText(std::string bytes);

    bool isText() const noexcept { return m_isText; }
    bool isInteger() const noexcept { return !m_isText; }
    std::uint32_t integer() const noexcept { return m_integer; }
    const std::string& text() const noexcept { return m_text; }

    // The key as JSON: an integer or a text.
    BoxValue toJson() const;
    // For messages: 7 or "title".
    QString toDisplayString() const;

    friend bool operator==(const BoxKey& a, const BoxKey& b) noexcept {
        return a.m_isText == b.m_isText && a.m_integer == b.m_integer && a.m_text == b.m_text;
    }
    // Inline: the index compares keys a dozen times per write.
    friend std::strong_ordering operator<=>(const BoxKey& a, const BoxKey& b) noexcept {
        if (a.m_isText != b.m_isText)
            return a.m_isText ? std::strong_ordering::greater : std::strong_ordering::less;
        if (!a.m_isText)
            return a.m_integer <=> b.m_integer;
        return compareTexts(a, b);
    }

private:
    struct StoredText {};
    BoxKey(StoredText, std::string bytes)
        : m_isText(true)
        , m_text(std::move(bytes)) {}

    template <std::integral T> static std::uint32_t checkedInteger(T integer) {
        if (!std::in_range<std::uint32_t>(integer))
            refuseInteger(std::to_string(integer));
        return static_cast<std::uint32_t>(integer);
    }
    [[noreturn]] static void refuseInteger(const std::string& digits);
    static std::strong_ordering compareTexts(const BoxKey& a, const BoxKey& b) noexcept;

    bool m_isText = false;
    std::uint32_t m_integer = 0;
    std::string m_text;
};

// Compares two UTF-8 texts by their UTF-16 code units.
std::strong_ordering compareByCodeUnits(std::string_view a, std::string_view b) noexcept;
