/*
 * Encodes JSON values as a tag byte followed by a payload, and decodes them again. Writing and
 * sizing are separate walks over a value that must agree on every byte and refuse the same values:
 * append writes, while sizeOf and containerSize only count. Reading is one bounds-checked walk by
 * Reader, which builds the value or, given a null target, only checks the bytes. The reader
 * accepts more tags than the writer emits. Bad input to the writing side throws BadValue, bad
 * bytes on the reading side throw Unreadable.
 */
#include "box_value_codec.h"

#include "box_error.h"
#include "little_endian.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_set>

namespace boxcodec {
namespace {

// These numbers are part of the stored bytes, so changing one makes existing data unreadable or
// misread. The writer emits Null, Integer, Decimal, Boolean, Text, TextList, AnyList and Map; the
// others are handled only in Reader.
enum Tag : unsigned char {
    Null = 0,
    Integer = 1,
    Decimal = 2,
    Boolean = 3,
    Text = 4,
    ByteList = 5,
    IntegerList = 6,
    DecimalList = 7,
    BooleanList = 8,
    TextList = 9,
    AnyList = 10,
    Map = 11,
    DateWithoutZone = 16,
    BigInteger = 17,
    Date = 18,
};

[[noreturn]] void refuseValue(const QString& why) {
    throw BoxError(BoxError::Kind::BadValue, QStringLiteral("cannot store the value: %1").arg(why));
}

// A count takes four bytes whatever its size, which the fixed 4 and 5 in the sizing functions rely
// on.
void appendCount(std::string& out, std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max())
        refuseValue(QStringLiteral("more than 4294967295 elements or bytes"));
    le::appendU32(out, static_cast<std::uint32_t>(count));
}

void appendText(std::string& out, const std::string& text) {
    appendCount(out, text.size());
    out.append(text);
}

// An empty list answers false and is therefore written as an AnyList; textListSize has to make the
// same choice.
bool onlyTexts(const BoxValue::array_t& list) {
    if (list.empty())
        return false;
    for (const BoxValue& element : list)
        if (!element.is_string())
            return false;
    return true;
}

// Writes the tag first, then the payload, and calls itself for elements one level deeper. If
// something inside is refused, out keeps the bytes appended up to then, so its content is a
// partial value after a throw.
void append(std::string& out, const BoxValue& value, int depth) {
    // The outermost value has depth 0, so a value at depth maxDepth is still accepted. The limit
    // also bounds the recursion.
    if (depth > maxDepth)
        refuseValue(QStringLiteral("nested deeper than %1 levels").arg(maxDepth));
    switch (value.type()) {
    case BoxValue::value_t::null:
        out.push_back(char(Null));
        return;
    case BoxValue::value_t::boolean:
        out.push_back(char(Boolean));
        out.push_back(value.get<bool>() ? 1 : 0);
        return;
    case BoxValue::value_t::number_integer:
        out.push_back(char(Integer));
        // Integers are stored as doubles, which are exact up to 2^53: 9007199254740993 is stored
        // as 9007199254740992.
        le::appendDouble(out, double(value.get<BoxValue::number_integer_t>()));
        return;
    case BoxValue::value_t::number_unsigned:
        out.push_back(char(Integer));
        le::appendDouble(out, double(value.get<BoxValue::number_unsigned_t>()));
        return;
    case BoxValue::value_t::number_float:
        // The tag alone tells 2.0 from 2, since both have the same eight payload bytes.
        out.push_back(char(Decimal));
        le::appendDouble(out, value.get<double>());
        return;
    case BoxValue::value_t::string:
        out.push_back(char(Text));
        appendText(out, *value.get_ptr<const std::string*>());
        return;
    case BoxValue::value_t::array: {
        const auto& list = *value.get_ptr<const BoxValue::array_t*>();
        // Texts in this form share the list's tag: ["a","b"] takes 5 + 5 + 5 = 15 bytes, against
        // 17 as an AnyList.
        if (onlyTexts(list)) {
            out.push_back(char(TextList));
            appendCount(out, list.size());
            for (const BoxValue& element : list)
                appendText(out, *element.get_ptr<const std::string*>());
            return;
        }
        out.push_back(char(AnyList));
        appendCount(out, list.size());
        for (const BoxValue& element : list)
            append(out, element, depth + 1);
        return;
    }
    case BoxValue::value_t::object: {
        const auto& map = *value.get_ptr<const BoxValue::object_t*>();
        out.push_back(char(Map));
        appendCount(out, map.size());
        for (const auto& [key, element] : map) {
            // The key gets its own tag because Reader::map reads keys as complete values.
            out.push_back(char(Text));
            appendText(out, key);
            append(out, element, depth + 1);
        }
        return;
    }
    case BoxValue::value_t::binary:
        refuseValue(QStringLiteral("binary JSON has no form in a box"));
    case BoxValue::value_t::discarded:
        refuseValue(QStringLiteral("a discarded JSON value"));
    }
    refuseValue(QStringLiteral("unknown JSON type"));
}

[[noreturn, gnu::cold]] void refuseCount() {
    refuseValue(QStringLiteral("more than 4294967295 elements or bytes"));
}

[[noreturn, gnu::cold]] void refuseDepth() {
    refuseValue(QStringLiteral("nested deeper than %1 levels").arg(maxDepth));
}

// Sizing walks every value on the writing thread before the value is stored: the checks stay
// inline and the refusals out of line.
inline void checkCount(std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) [[unlikely]]
        refuseCount();
}

// Bytes of a text after its tag: the count and the UTF-8 bytes.
inline std::size_t textSize(const std::string& text) {
    checkCount(text.size());
    return 4 + text.size();
}

// Bytes of a non-empty list holding only texts in tag-9 form; 0 when the list is not one.
std::size_t textListSize(const BoxValue::array_t& list) {
    // Starts with the tag and the four-byte count. A real text list has at least 9 bytes, so 0 is
    // free to mean "not one". For ["ab",""] the result is 5 + 6 + 4 = 15.
    std::size_t size = 5;
    for (const BoxValue& element : list) {
        const std::string* text = element.get_ptr<const std::string*>();
        if (!text)
            return 0;
        size += textSize(*text);
    }
    return list.empty() ? 0 : size;
}

std::size_t containerSize(const BoxValue& value, int depth);

// Most values are leaves: sized here without a call.
inline std::size_t sizeOf(const BoxValue& value, int depth) {
    switch (value.type()) {
    case BoxValue::value_t::null:
        return 1;
    case BoxValue::value_t::boolean:
        return 2;
    case BoxValue::value_t::number_integer:
    case BoxValue::value_t::number_unsigned:
    case BoxValue::value_t::number_float:
        // One tag byte and one double, for all three number types.
        return 9;
    case BoxValue::value_t::string:
        return 1 + textSize(*value.get_ptr<const std::string*>());
    default:
        return containerSize(value, depth);
    }
}

// Mirrors the container cases of append; sizeOf calls back here for nested containers. {"a":1}
// gives 5 for tag and count, 6 for the key and 9 for the number, 20 bytes in all.
std::size_t containerSize(const BoxValue& value, int depth) {
    switch (value.type()) {
    case BoxValue::value_t::array: {
        const auto& list = *value.get_ptr<const BoxValue::array_t*>();
        checkCount(list.size());
        if (const std::size_t texts = textListSize(list))
            return texts; // written without descending into the texts
        // append tests the depth on entering an element, but sizeOf sizes leaves without a test,
        // so it is done here once for all elements. An empty container has nothing deeper and
        // passes at depth maxDepth in both walks.
        if (!list.empty() && depth + 1 > maxDepth)
            refuseDepth();
        std::size_t size = 5;
        for (const BoxValue& element : list)
            size += sizeOf(element, depth + 1);
        return size;
    }
    case BoxValue::value_t::object: {
        const auto& map = *value.get_ptr<const BoxValue::object_t*>();
        checkCount(map.size());
        if (!map.empty() && depth + 1 > maxDepth)
            refuseDepth();
        std::size_t size = 5;
        for (const auto& [key, element] : map)
            size += 1 + textSize(key) + sizeOf(element, depth + 1);
        return size;
    }
    case BoxValue::value_t::binary:
        refuseValue(QStringLiteral("binary JSON has no form in a box"));
    case BoxValue::value_t::discarded:
        refuseValue(QStringLiteral("a discarded JSON value"));
    default: // leaves are sized by sizeOf
        break;
    }
    refuseValue(QStringLiteral("unknown JSON type"));
}

// "2024-01-02T03:04:05.678Z" for a number of milliseconds since 1970-01-01 UTC.
std::string isoTextOfMillis(std::int64_t millis) {
    constexpr std::int64_t msPerDay = 86'400'000;
    std::int64_t days = millis / msPerDay;
    std::int64_t msOfDay = millis % msPerDay;
    // Division rounds toward zero, so times before 1970 leave a negative remainder. For -1 ms, day
    // 0 and -1 become day -1 and 86399999, which is 1969-12-31T23:59:59.999Z.
    if (msOfDay < 0) {
        msOfDay += msPerDay;
        --days;
    }
    // Civil date from a day count (proleptic Gregorian calendar).
    const std::int64_t z = days + 719468;
    // An era is 400 years of 146097 days. The subtraction makes the division round down for
    // negative z too, which keeps doe between 0 and 146096. Day 0 has z = 719468, era 4 and doe
    // 135080.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365: 135080 - 92 + 3 - 0 = 134991, which gives
    // year 369 of the era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. With doy = 306, mp is 10, the day 1 and the month January.
    // January and February belong to the next calendar year, hence 369 + 1600 + 1 = 1970.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

    char yearText[16];
    // Other years get a sign and six digits, as in +010000 or -000001.
    if (year >= 0 && year <= 9999)
        std::snprintf(yearText, sizeof yearText, "%04lld", static_cast<long long>(year));
    else
        std::snprintf(yearText, sizeof yearText, "%+07lld", static_cast<long long>(year));
    char text[64];
    std::snprintf(text, sizeof text, "%s-%02d-%02dT%02d:%02d:%02d.%03dZ", yearText, month, day,
                  int(msOfDay / 3'600'000), int(msOfDay / 60'000 % 60), int(msOfDay / 1000 % 60),
                  int(msOfDay % 1000));
    return text;
}

// Walks forward through bytes it does not own, so they must outlive it. Each read checks the room
// left before moving m_p. Without a target it makes the same checks and moves the same way, but
// builds nothing.
class Reader {
public:
    Reader(const char* data, std::size_t size)
        : m_p(data)
        , m_end(data + size) {}

    // Reads one value into *out, or only checks it when out is null.
    void value(BoxValue* out, int depth) {
        // The nesting comes from the data, so this is what bounds the recursion.
        if (depth > maxDepth)
            fail(QStringLiteral("values nested deeper than %1 levels").arg(maxDepth));
        const unsigned char tag = byte();
        switch (tag) {
        case Null:
            if (out)
                *out = nullptr;
            return;
        case Integer:
            integer(out, f64());
            return;
        case Decimal: {
            const double d = f64();
            if (out)
                *out = d;
            return;
        }
        case Boolean: {
            const bool b = byte() != 0;
            if (out)
                *out = b;
            return;
        }
        case Text: {
            const std::uint32_t n = u32();
            // Comes before the copy and the step, so a wrong length cannot take m_p past m_end.
            need(n);
            if (out)
                *out = std::string(m_p, n);
            m_p += n;
            return;
        }
        case ByteList:
        case IntegerList:
        case DecimalList:
        case BooleanList:
            typedList(tag, out);
            return;
        case TextList:
            textList(out);
            return;
        case AnyList:
            anyList(out, depth);
            return;
        case Map:
            map(out, depth);
            return;
        case DateWithoutZone:
            date(out, f64());
            return;
        case BigInteger:
            bigInteger(out);
            return;
        case Date: {
            const double millis = f64();
            byte(); // the UTC flag: the instant is what the JSON form keeps
            date(out, millis);
            return;
        }
        default:
            fail(QStringLiteral("tag %1 is not a value tag").arg(tag));
        }
    }

    std::size_t left() const { return std::size_t(m_end - m_p); }
    [[noreturn]] void fail(const QString& why) { throw BoxError(BoxError::Kind::Unreadable, why); }

private:
    void need(std::size_t n) {
        // Compares sizes instead of forming m_p + n, which could point outside the buffer.
        if (left() < n)
            fail(QStringLiteral("a value runs past the end of its frame"));
    }
    // A count of elements of at least `each` bytes that must fit in what is left.
    std::uint32_t count(std::size_t each) {
        // Refuses a damaged count before the callers reserve memory for it. Dividing avoids an
        // overflow in n * each: with 20 bytes left and elements of 8, a count of 2 passes and 3
        // fails.
        const std::uint32_t n = u32();
        if (n > left() / each)
            fail(QStringLiteral("a count of %1 runs past the end of its frame").arg(n));
        return n;
    }
    unsigned char byte() {
        need(1);
        return static_cast<unsigned char>(*m_p++);
    }
    std::uint32_t u32() {
        need(4);
        const std::uint32_t v = le::loadU32(m_p);
        m_p += 4;
        return v;
    }
    double f64() {
        need(8);
        const double v = le::loadDouble(m_p);
        m_p += 8;
        return v;
    }

    void integer(BoxValue* out, double d) {
        // Tested before the null target is looked at, so that checking refuses what reading would
        // refuse.
        if (!std::isfinite(d))
            fail(QStringLiteral("an integer that is not a finite number"));
        const double t = std::trunc(d);
        if (!out)
            return;
        // The limits are -2^63, 2^63 and 2^64, the upper ones excluded because they do not fit and
        // the cast would be undefined. So 2.7 becomes 2, 2^63 becomes unsigned, and 1e20 stays a
        // double.
        if (t >= -9223372036854775808.0 && t < 9223372036854775808.0)
            *out = static_cast<std::int64_t>(t);
        else if (t >= 0 && t < 18446744073709551616.0)
            *out = static_cast<std::uint64_t>(t);
        else
            *out = t;
    }

    // The result is a plain array that does not remember its tag, so storing it again writes an
    // AnyList.
    void typedList(unsigned char tag, BoxValue* out) {
        const std::size_t each = (tag == IntegerList || tag == DecimalList) ? 8 : 1;
        const std::uint32_t n = count(each);
        if (out) {
            *out = BoxValue::array();
            out->get_ref<BoxValue::array_t&>().reserve(n);
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            // Elements are read even without a target, because m_p has to move past them.
            BoxValue element;
            BoxValue* target = out ? &element : nullptr;
            switch (tag) {
            case ByteList:
                if (target)
                    *target = byte();
                else
                    byte();
                break;
            case IntegerList:
                integer(target, f64());
                break;
            case DecimalList: {
                const double d = f64();
                if (target)
                    *target = d;
                break;
            }
            default: {
                const bool b = byte() != 0;
                if (target)
                    *target = b;
            }
            }
            if (out)
                out->get_ref<BoxValue::array_t&>().push_back(std::move(element));
        }
    }

    void textList(BoxValue* out) {
        // An element takes at least the four bytes of its length, as an empty text does.
        const std::uint32_t n = count(4);
        if (out) {
            *out = BoxValue::array();
            out->get_ref<BoxValue::array_t&>().reserve(n);
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t length = u32();
            need(length);
            if (out)
                out->get_ref<BoxValue::array_t&>().emplace_back(std::string(m_p, length));
            m_p += length;
        }
    }

    void anyList(BoxValue* out, int depth) {
        // The smallest element is a lone Null tag, one byte.
        const std::uint32_t n = count(1);
        if (!out) {
            for (std::uint32_t i = 0; i < n; ++i)
                value(nullptr, depth + 1);
            return;
        }
        *out = BoxValue::array();
        auto& elements = out->get_ref<BoxValue::array_t&>();
        elements.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i)
            value(&elements.emplace_back(), depth + 1);
    }

    void map(BoxValue* out, int depth) {
        // An entry takes at least two bytes, a tag for the key and one for the value.
        const std::uint32_t n = count(2);
        if (!out) {
            for (std::uint32_t i = 0; i < n; ++i) {
                value(nullptr, depth + 1);
                value(nullptr, depth + 1);
            }
            return;
        }
        *out = BoxValue::object();
        // Appending to the underlying vector skips the per-insert duplicate search of
        // ordered_map; duplicates are looked for once afterwards.
        auto& entries =
            static_cast<BoxValue::object_t::Container&>(out->get_ref<BoxValue::object_t&>());
        entries.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            BoxValue key;
            // A key may have any tag. One that is not a text is named by its JSON text, so the
            // integer 5 becomes "5" and counts as a duplicate of the text "5".
            value(&key, depth + 1);
            // The replace handler keeps dump from throwing on invalid UTF-8 inside such a key.
            std::string name = key.is_string()
                                   ? key.get<std::string>()
                                   : key.dump(-1, ' ', false, BoxValue::error_handler_t::replace);
            value(&entries.emplace_back(std::move(name), BoxValue()).second, depth + 1);
        }
        if (hasDuplicateKeys(entries))
            mergeDuplicateKeys(*out);
    }

    static bool hasDuplicateKeys(const BoxValue::object_t::Container& entries) {
        // Below 16 entries there are at most 105 pairs to compare, which needs no set to be
        // allocated.
        if (entries.size() < 16) {
            for (std::size_t i = 1; i < entries.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (entries[i].first == entries[j].first)
                        return true;
            return false;
        }
        // Holds views into the keys of entries, which stay unchanged while the set exists.
        std::unordered_set<std::string_view> seen;
        seen.reserve(entries.size());
        for (const auto& entry : entries)
            if (!seen.insert(entry.first).second)
                return true;
        return false;
    }

    // The later value of a key wins, at the position where the key came first.
    static void mergeDuplicateKeys(BoxValue& object) {
        // Indexing finds a key that is already there, so the entries a:1, b:2, a:3 end as a:3,
        // b:2.
        BoxValue merged = BoxValue::object();
        for (auto& [key, element] : object.get_ref<BoxValue::object_t&>())
            merged[key] = std::move(element);
        object = std::move(merged);
    }

    void date(BoxValue* out, double millis) {
        // Tested before the cast below, which is undefined for NaN or a double too large. It also
        // keeps the year within six digits.
        if (!std::isfinite(millis) || std::fabs(millis) > 8.64e15)
            fail(QStringLiteral("a date outside ±8.64e15 ms"));
        // Rounds to the earlier millisecond on both sides of 1970: -0.5 becomes -1, not 0.
        if (out)
            *out = isoTextOfMillis(static_cast<std::int64_t>(std::floor(millis)));
    }

    // Gives the narrowest form that holds the number exactly: signed, then unsigned, then its
    // text. The one-byte length allows at most 255 characters.
    void bigInteger(BoxValue* out) {
        const unsigned char n = byte();
        need(n);
        const std::string_view text(m_p, n);
        m_p += n;
        // Skips a minus sign so that at least one digit must follow: "-" alone is refused, and so
        // is "+5".
        const std::size_t digitsFrom = (!text.empty() && text[0] == '-') ? 1 : 0;
        if (text.size() == digitsFrom ||
            text.find_first_not_of("0123456789", digitsFrom) != std::string_view::npos)
            fail(QStringLiteral("a big integer that is not a decimal number"));
        if (!out)
            return;
        // from_chars reports an error when the number does not fit, so 9223372036854775808 goes on
        // to the unsigned attempt and 18446744073709551616 ends as text.
        std::int64_t small = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), small);
        if (error == std::errc() && end == text.data() + text.size()) {
            *out = small;
            return;
        }
        // An unsigned from_chars accepts no minus sign, so numbers below -2^63 stay text.
        std::uint64_t large = 0;
        const auto [end2, error2] = std::from_chars(text.data(), text.data() + text.size(), large);
        if (error2 == std::errc() && end2 == text.data() + text.size()) {
            *out = large;
            return;
        }
        *out = std::string(text);
    }

    // The next unread byte; it only moves forward, up to m_end.
    const char* m_p;
    const char* m_end;
};

// The value must fill the given size exactly. Left-over bytes mean that length and content
// disagree, and are refused even if the value itself was readable.
void readWhole(const char* data, std::size_t size, BoxValue* out) {
    Reader reader(data, size);
    reader.value(out, 0);
    if (reader.left() != 0)
        reader.fail(
            QStringLiteral("%1 bytes follow the value inside its frame").arg(reader.left()));
}

} // namespace

void appendValue(std::string& out, const BoxValue& value) {
    append(out, value, 0);
}

// Throws the same refusals as appendValue but writes nothing, so calling it first shows whether a
// value can be stored.
std::size_t encodedSize(const BoxValue& value) {
    return sizeOf(value, 0);
}

BoxValue readValue(const char* data, std::size_t size) {
    BoxValue value;
    readWhole(data, size, &value);
    return value;
}

// Accepts and refuses the same bytes as readValue without building the value.
void checkValue(const char* data, std::size_t size) {
    readWhole(data, size, nullptr);
}

} // namespace boxcodec
