#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the user searches for, prepared for matching message texts as they are stored (UTF-8):
// anywhere inside the text, with no word boundaries (Chinese has no spaces), Latin letters
// matched without regard to case. Safe to use from several threads at once.
class TextQuery {
public:
    struct Match {
        std::size_t offset = 0; // in bytes
        std::size_t length = 0; // in bytes
    };

    explicit TextQuery(const QString& text);

    bool isEmpty() const { return m_needle.empty(); }
    const QString& text() const { return m_text; }
    // The first match in `haystack`, if any.
    std::optional<Match> find(std::string_view haystack) const;

private:
    std::optional<Match> findFoldingAll(std::string_view haystack) const;

    QString m_text;       // trimmed
    std::string m_needle; // UTF-8
    // Letters with case outside ASCII (é, Ω) need Unicode folding, done on the text as QString;
    // everything else is matched on the bytes, ASCII letters folded (the needle is kept folded).
    bool m_needsUnicodeFolding = false;
    // How far the window may move on when its last byte is this one (Boyer-Moore-Horspool).
    std::array<std::uint8_t, 256> m_skip{};
};
