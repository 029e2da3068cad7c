/*
 * Stores a batch's byte range as a fixed 24-byte record at the start of the lock file: four magic
 * bytes, two little-endian 64-bit offsets and a checksum of the 20 bytes before it. Reading checks
 * length, magic, checksum and range in turn.
 */
#include "batch_record.h"

#include "box_file_system.h"
#include "crc32.h"
#include "little_endian.h"

#include <cstring>

namespace {

constexpr char magic[4] = {'B', 'A', 'T', 'C'};
constexpr std::size_t recordBytes = 4 + 8 + 8 + 4;

void storeU64(char* p, std::uint64_t v) {
    le::storeU32(p, std::uint32_t(v));
    le::storeU32(p + 4, std::uint32_t(v >> 32));
}

} // namespace

std::optional<BatchRecord> readBatchRecord(BoxFile& lockFile) {
    char bytes[recordBytes];
    if (lockFile.readAt(0, bytes, recordBytes) != recordBytes)
        return std::nullopt;
    if (std::memcmp(bytes, magic, 4) != 0 ||
        crc32Of(bytes, recordBytes - 4) != le::loadU32(bytes + recordBytes - 4))
        return std::nullopt;
    BatchRecord record{le::loadU64(bytes + 4), le::loadU64(bytes + 12)};
    // An empty or reversed range counts as no record, even with a matching checksum.
    if (record.end <= record.start)
        return std::nullopt;
    return record;
}

void writeBatchRecord(BoxFile& lockFile, BatchRecord record) {
    char bytes[recordBytes];
    std::memcpy(bytes, magic, 4);
    storeU64(bytes + 4, record.start);
    storeU64(bytes + 12, record.end);
    le::storeU32(bytes + recordBytes - 4, crc32Of(bytes, recordBytes - 4));
    lockFile.writeAt(0, bytes, recordBytes);
}

void clearBatchRecord(BoxFile& lockFile) {
    // Zeros fail the magic test, so a cleared record reads back as none.
    const char zeros[recordBytes] = {};
    lockFile.writeAt(0, zeros, recordBytes);
}
