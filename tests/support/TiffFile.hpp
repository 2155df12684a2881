#pragma once

// TIFF files made byte by byte, so that tests choose every field a reader
// meets: byte order, sample layout, strips or tiles, the marking of alpha.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace varnel::testing::tiff {

// One directory entry of a TIFF: tag, type (1 byte, 3 short, 4 long) and
// values; values that do not fit in the entry follow the directory.
struct TiffTag {
    std::uint16_t tag;
    std::uint16_t type;
    std::vector<std::uint32_t> values;
};
constexpr std::uint16_t kStripOffsets = 273;
constexpr std::uint16_t kStripByteCounts = 279;
constexpr std::uint16_t kTileOffsets = 324;
constexpr std::uint16_t kTileByteCounts = 325;

// A TIFF of one directory, tags in the order given, in either byte order,
// classic or BigTIFF (8-byte offsets and counts); the chunks (strips or
// tiles) follow, their offsets filled in where the tags list them with no
// values.
inline QByteArray tiffOf(std::vector<TiffTag> tags, const std::vector<QByteArray>& chunks, bool bigEndian = false,
                         bool bigTiff = false) {
    const int offsetBytes = bigTiff ? 8 : 4;
    const auto put = [bigEndian](QByteArray& out, std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
            out.append(char((value >> shift) & 0xFF));
        }
    };
    const auto sizeOf = [](std::uint16_t type) { return type == 1 ? 1 : type == 3 ? 2 : 4; };
    std::uint32_t extraBytes = 0;
    for (const TiffTag& t : tags) {
        const std::size_t count = t.values.empty() ? chunks.size() : t.values.size();
        const std::uint32_t bytes = std::uint32_t(count * sizeOf(t.type));
        if (bytes > std::uint32_t(offsetBytes)) extraBytes += (bytes + 1) / 2 * 2;
    }
    const std::uint32_t headerBytes = bigTiff ? 16 : 8;
    const std::uint32_t entryBytes = bigTiff ? 20 : 12;
    const std::uint32_t countBytes = bigTiff ? 8 : 2;
    const std::uint32_t extraAt = headerBytes + countBytes + std::uint32_t(tags.size()) * entryBytes + offsetBytes;
    std::vector<std::uint32_t> offsets, sizes;
    std::uint32_t chunkAt = extraAt + extraBytes;
    for (const QByteArray& chunk : chunks) {
        offsets.push_back(chunkAt);
        sizes.push_back(std::uint32_t(chunk.size()));
        chunkAt += std::uint32_t(chunk.size());
    }
    for (TiffTag& t : tags) {
        if (!t.values.empty()) continue;
        const bool isOffsets = t.tag == kStripOffsets || t.tag == kTileOffsets;
        t.values = isOffsets ? offsets : sizes;
    }
    QByteArray tiff(bigEndian ? "MM" : "II");
    put(tiff, bigTiff ? 43 : 42, 2);
    if (bigTiff) {
        put(tiff, 8, 2);  // the size of an offset
        put(tiff, 0, 2);
    }
    put(tiff, headerBytes, offsetBytes);
    put(tiff, tags.size(), int(countBytes));
    QByteArray extra;
    for (const TiffTag& t : tags) {
        put(tiff, t.tag, 2);
        put(tiff, t.type, 2);
        put(tiff, t.values.size(), offsetBytes);
        QByteArray values;
        for (const std::uint32_t v : t.values) put(values, v, sizeOf(t.type));
        if (values.size() > offsetBytes) {
            put(tiff, extraAt + std::uint32_t(extra.size()), offsetBytes);
            extra += values;
            if (extra.size() % 2) extra.append('\0');
        } else {
            tiff += values + QByteArray(offsetBytes - values.size(), '\0');
        }
    }
    put(tiff, 0, offsetBytes);  // no further directory
    tiff += extra;
    for (const QByteArray& chunk : chunks) tiff += chunk;
    return tiff;
}

// Deflated as TIFF stores it (compression 8): a zlib stream.
inline QByteArray deflated(const QByteArray& bytes) {
    return qCompress(bytes, 9).mid(4);
}  // without Qt's length in front

}  // namespace varnel::testing::tiff
