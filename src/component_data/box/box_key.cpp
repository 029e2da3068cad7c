#include "box_key.h"

#include "box_error.h"

#include <algorithm>
#include <utility>

namespace {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, <= U+10FFFF).
bool isValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

} // namespace

BoxKey::BoxKey(std::string_view utf8)
    : m_isText(true) {
    if (utf8.size() > maxTextBytes)
        throw BoxError(BoxError::Kind::BadKey,
                       QStringLiteral("a text key may have at most 255 UTF-8 bytes, this one has "
                                      "%1: \"%2…\"")
                           .arg(utf8.size())
                           .arg(QString::fromUtf8(utf8.data(), 40)));
    if (!isValidUtf8(utf8))
        throw BoxError(BoxError::Kind::BadKey, QStringLiteral("a text key must be valid UTF-8"));
    m_text.assign(utf8);
}

BoxKey::BoxKey(const QString& text)
    : BoxKey(std::string_view(text.toStdString())) {}

BoxKey BoxKey::fromStoredText(std::string bytes) {
    return BoxKey(StoredText{}, std::move(bytes));
}

void BoxKey::refuseInteger(const std::string& digits) {
    throw BoxError(BoxError::Kind::BadKey,
                   QStringLiteral("an integer key must lie in 0..4294967295, not %1")
                       .arg(QString::fromStdString(digits)));
}

BoxValue BoxKey::toJson() const {
    if (m_isText)
        return BoxValue(m_text);
    return BoxValue(m_integer);
}

QString BoxKey::toDisplayString() const {
    if (m_isText)
        return u'"' + QString::fromUtf8(m_text.data(), qsizetype(m_text.size())) + u'"';
    return QString::number(m_integer);
}

std::strong_ordering compareByCodeUnits(std::string_view a, std::string_view b) noexcept {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() || ib == b.end())
        return a.size() <=> b.size();
    const auto ca = static_cast<unsigned char>(*ia);
    const auto cb = static_cast<unsigned char>(*ib);
    // UTF-8 byte order is code point order. UTF-16 differs only where one text has a character
    // U+E000..U+FFFF (lead byte 0xEE or 0xEF) and the other a character beyond U+FFFF (lead byte
    // 0xF0..0xF4, a surrogate pair that starts with 0xD800..0xDBFF). Equal prefixes mean both
    // characters start at the mismatch when it is a lead byte.
    const bool leadA = (ca & 0xC0) != 0x80;
    if (leadA && (ca == 0xEE || ca == 0xEF) && cb >= 0xF0)
        return std::strong_ordering::greater;
    if (leadA && (cb == 0xEE || cb == 0xEF) && ca >= 0xF0)
        return std::strong_ordering::less;
    return ca <=> cb;
}

std::strong_ordering BoxKey::compareTexts(const BoxKey& a, const BoxKey& b) noexcept {
    return compareByCodeUnits(a.m_text, b.m_text);
}
