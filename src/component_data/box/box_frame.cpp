/*
 * Writes and reads single frames in memory buffers. appendFrame builds a frame at the end of a
 * string, and frameLength works out the same total without building it. On the way back,
 * checkFrame has to accept the bytes first, because split does its pointer arithmetic from the
 * length it is given. A bad length or checksum comes back as a Check, while an accepted frame
 * whose key cannot be read is thrown as Unreadable.
 */
#include "box_frame.h"

#include "box_error.h"
#include "box_value_codec.h"
#include "crc32.h"
#include "little_endian.h"

#include <limits>

namespace boxframe {
namespace {

// These numbers are stored on disk right after the length, so changing them makes existing files
// unreadable.
enum KeyKind : unsigned char { IntegerKey = 0, TextKey = 1 };

[[noreturn]] void unreadable(const QString& why) {
    throw BoxError(BoxError::Kind::Unreadable, why);
}

} // namespace

void appendFrame(std::string& out, const BoxKey& key, const BoxValue* value) {
    const std::size_t start = out.size();
    // Holds the place of the length, which is known only once the key and value are written.
    out.append(lengthBytes, '\0');
    if (key.isText()) {
        out.push_back(char(TextKey));
        out.push_back(char(key.text().size()));
        out.append(key.text());
    } else {
        out.push_back(char(IntegerKey));
        le::appendU32(out, key.integer());
    }
    if (value) {
        try {
            boxcodec::appendValue(out, *value);
        } catch (...) {
            out.resize(start);
            throw;
        }
    }
    const std::size_t length = out.size() - start + checksumBytes;
    if (length > std::numeric_limits<std::uint32_t>::max()) {
        out.resize(start);
        throw BoxError(BoxError::Kind::BadValue,
                       QStringLiteral("cannot store the value of key %1: a frame holds at most "
                                      "4294967295 bytes")
                           .arg(key.toDisplayString()));
    }
    // The length goes in before the checksum is computed, since the checksum covers it too.
    le::storeU32(out.data() + start, static_cast<std::uint32_t>(length));
    le::appendU32(out, crc32Of(out.data() + start, out.size() - start));
}

std::uint32_t frameLength(const BoxKey& key, const BoxValue* value) {
    // Must mirror the layout in appendFrame. A deletion frame for the key "ab" takes 4 + 2 + 2 + 4
    // = 12 bytes, one for the key 7 takes 4 + 5 + 4 = 13.
    const std::size_t length = lengthBytes + (key.isText() ? 2 + key.text().size() : 5) +
                               (value ? boxcodec::encodedSize(*value) : 0) + checksumBytes;
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw BoxError(BoxError::Kind::BadValue,
                       QStringLiteral("cannot store the value of key %1: a frame holds at most "
                                      "4294967295 bytes")
                           .arg(key.toDisplayString()));
    return static_cast<std::uint32_t>(length);
}

QString describe(Check check) {
    switch (check) {
    case Check::Accepted:
        return QStringLiteral("accepted");
    case Check::NoLength:
        return QStringLiteral("fewer than 4 bytes left for a length");
    case Check::LengthTooSmall:
        return QStringLiteral("length below 8 bytes");
    case Check::Incomplete:
        return QStringLiteral("length runs past the end of the file");
    case Check::BadChecksum:
        return QStringLiteral("checksum does not match");
    }
    return {};
}

Check checkFrame(const char* data, std::size_t available, std::uint32_t* length) {
    if (available < lengthBytes)
        return Check::NoLength;
    *length = le::loadU32(data);
    // The minimum keeps the subtraction below from wrapping. Both range checks come before the
    // checksum, which reads as many bytes as the length claims.
    if (*length < minLength)
        return Check::LengthTooSmall;
    if (*length > available)
        return Check::Incomplete;
    const std::size_t covered = *length - checksumBytes;
    if (crc32Of(data, covered) != le::loadU32(data + covered))
        return Check::BadChecksum;
    return Check::Accepted;
}

Parts split(const char* frame, std::uint32_t length) {
    const char* p = frame + lengthBytes;
    const char* end = frame + length - checksumBytes;
    // A frame of exactly 8 bytes passes checkFrame but has no room for a key.
    if (p == end)
        unreadable(QStringLiteral("a frame without a key"));
    const auto kind = static_cast<unsigned char>(*p++);
    auto need = [&](std::size_t n) {
        if (std::size_t(end - p) < n)
            unreadable(QStringLiteral("a key runs into the checksum"));
    };
    if (kind == IntegerKey) {
        need(4);
        BoxKey key(le::loadU32(p));
        p += 4;
        // The value pointer leads into the frame, so the caller's buffer must outlive the returned
        // Parts.
        return {std::move(key), p == end ? nullptr : p, std::size_t(end - p)};
    }
    if (kind == TextKey) {
        need(1);
        const auto n = static_cast<unsigned char>(*p++);
        need(n);
        BoxKey key = BoxKey::fromStoredText(std::string(p, n));
        p += n;
        return {std::move(key), p == end ? nullptr : p, std::size_t(end - p)};
    }
    unreadable(QStringLiteral("key byte %1 is neither 0 (integer) nor 1 (text)").arg(kind));
}

} // namespace boxframe
