/*
 * Finds the first case-insensitive occurrence of a trimmed query in UTF-8 text and gives its place
 * in bytes. The constructor chooses one of two ways: a byte search with a skip table, or a slower
 * search through QString when the query has non-ASCII letters with case. find() follows that
 * choice and changes no member.
 */
#include "text_query.h"

#include <algorithm>

namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool hasCaseBeyondAscii(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x80 && (c.toLower() != c || c.toUpper() != c);
    });
}

} // namespace

// The initializers depend on the declaration order in the class: m_text must be built before the
// two members derived from it.
TextQuery::TextQuery(const QString& text)
    : m_text(text.trimmed())
    , m_needle(m_text.toStdString())
    , m_needsUnicodeFolding(hasCaseBeyondAscii(m_text)) {
    // The table stays all zero here, which is allowed only because find() returns before reading
    // it; a skip of zero would never move the window.
    if (m_needle.empty() || m_needsUnicodeFolding)
        return;
    std::transform(m_needle.begin(), m_needle.end(), m_needle.begin(), asciiLower);
    // Skips longer than the table holds are cut; they stay correct, only shorter.
    const std::size_t last = m_needle.size() - 1;
    m_skip.fill(std::uint8_t(std::min<std::size_t>(m_needle.size(), 255)));
    // The last byte is left out, as its own skip would be 0. For "abca" the loop gives a=3, b=2,
    // c=1 and other bytes keep 4; a repeated byte keeps its smallest skip, so no match is jumped
    // over.
    for (std::size_t i = 0; i < last; ++i) {
        const auto skip = std::uint8_t(std::min<std::size_t>(last - i, 255));
        const auto byte = std::uint8_t(m_needle[i]);
        m_skip[byte] = skip;
        // The window's byte is looked up unfolded, so the capital needs the same skip.
        m_skip[std::uint8_t(asciiUpper(char(byte)))] = skip;
    }
}

std::optional<TextQuery::Match> TextQuery::find(std::string_view haystack) const {
    if (m_needle.empty())
        return std::nullopt;
    if (m_needsUnicodeFolding)
        return findFoldingAll(haystack);
    const std::size_t length = m_needle.size();
    const std::size_t last = length - 1;
    // Adding on the left avoids an unsigned wrap when the haystack is shorter than the needle.
    // Searching "abca" in "xxabca", the first window ends in b and moves by 2, and the second
    // matches at offset 2.
    for (std::size_t at = 0; at + length <= haystack.size();) {
        const char end = haystack[at + last];
        if (asciiLower(end) == m_needle[last]) {
            std::size_t i = 0;
            while (i < last && asciiLower(haystack[at + i]) == m_needle[i])
                ++i;
            if (i == last)
                return Match{at, length};
        }
        at += m_skip[std::uint8_t(end)];
    }
    return std::nullopt;
}

std::optional<TextQuery::Match> TextQuery::findFoldingAll(std::string_view haystack) const {
    const QString text = QString::fromUtf8(haystack.data(), qsizetype(haystack.size()));
    const qsizetype at = text.indexOf(m_text, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    // Folding keeps the length of these letters in UTF-16; the bytes are counted again.
    const std::size_t offset = std::size_t(QStringView(text).left(at).toUtf8().size());
    const std::size_t length =
        std::size_t(QStringView(text).mid(at, m_text.size()).toUtf8().size());
    return Match{offset, length};
}
