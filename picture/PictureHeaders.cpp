#include "PictureHeaders.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"

namespace varnel {

namespace {

// BMP file header and the part of every info header that is read here.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // the oldest form: 16-bit sizes, 3-byte palette entries
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kLargestInfoHeader = 124;

constexpr std::int64_t kLongestJpegHeader = 16 << 20;

//   compression          pixels stored   colour masks after a 40-byte header
struct BitmapCompression {
    std::uint32_t code;
    bool uncompressed;
    std::uint32_t maskBytes;
};
constexpr std::array<BitmapCompression, 3> kUncompressed{{
    {0, true, 0},   // BI_RGB
    {3, true, 12},  // BI_BITFIELDS: red, green and blue masks
    {6, true, 16},  // BI_ALPHABITFIELDS: and alpha
}};

std::uint64_t readFully(FileStream& file, std::int64_t offset, std::span<std::uint8_t> buffer) {
    file.seek(offset, SeekFrom::Begin);
    return file.read(buffer);
}

std::uint16_t readU16be(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

}  // namespace

bool bitmapRowsFitInFile(FileStream& file) {
    std::array<std::uint8_t, kFileHeaderSize + kInfoHeaderSize> header{};
    const std::uint64_t fileSize = file.size();
    const std::uint64_t got = readFully(file, 0, header);
    if (got < kFileHeaderSize + 4 || header[0] != 'B' || header[1] != 'M') return false;

    const std::uint32_t dataOffset = readU32le(header, 10);
    const std::uint32_t infoSize = readU32le(header, 14);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint64_t paletteEntries = 0;
    std::uint32_t paletteEntrySize = 4;
    if (infoSize == kCoreHeaderSize) {
        if (got < kFileHeaderSize + kCoreHeaderSize) return false;
        width = readU16le(header, 18);
        height = readU16le(header, 20);
        bitCount = readU16le(header, 24);
        paletteEntrySize = 3;
    } else if (infoSize >= kInfoHeaderSize && infoSize <= kLargestInfoHeader) {
        if (got < header.size()) return false;
        const auto signedWidth = static_cast<std::int32_t>(readU32le(header, 18));
        const auto signedHeight = static_cast<std::int32_t>(readU32le(header, 22));
        if (signedWidth < 0) return false;
        width = static_cast<std::uint64_t>(signedWidth);
        // Rows stored top first have a negative height.
        height = signedHeight < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(std::int64_t{signedHeight})
                                  : static_cast<std::uint64_t>(signedHeight);
        bitCount = readU16le(header, 28);
        compression = readU32le(header, 30);
        paletteEntries = readU32le(header, 46);
    } else {
        return false;
    }

    const auto kind = std::find_if(kUncompressed.begin(), kUncompressed.end(),
                                   [compression](const BitmapCompression& c) { return c.code == compression; });
    // Run-length pixels may leave rows unset, which the picture's loading
    // clears; their size says nothing about the picture's.
    if (kind == kUncompressed.end()) return true;
    if (bitCount == 0 || bitCount > 32) return false;

    // The pixels start where the header says, but never before the masks and
    // the palette end: the reader reads those first.
    if (paletteEntries == 0 && bitCount <= 8) paletteEntries = std::uint64_t{1} << bitCount;
    const std::uint64_t masks = infoSize == kInfoHeaderSize ? kind->maskBytes : 0;
    const std::uint64_t tablesEnd = kFileHeaderSize + infoSize + masks + paletteEntries * paletteEntrySize;
    const std::uint64_t pixelsStart = std::max<std::uint64_t>(dataOffset, tablesEnd);

    // Each row padded to whole 4-byte words. Width and bit count fit in 36 bits.
    const std::uint64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    if (pixelsStart > fileSize) return false;
    const std::uint64_t room = fileSize - pixelsStart;
    return rowBytes == 0 || height <= room / rowBytes;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> gifScreenSize(FileStream& file) {
    std::array<std::uint8_t, 10> header{};  // "GIF89a", then width and height
    if (readFully(file, 0, header) < header.size()) return std::nullopt;
    return std::pair<std::uint32_t, std::uint32_t>{readU16le(header, 6), readU16le(header, 8)};
}

namespace {

// What the headers before a JPEG's first scan declare, and where its data
// begins.
struct JpegFirstScan {
    std::vector<std::uint8_t> frame;  // the start-of-frame segment, after its length
    bool progressive = false;
    std::size_t scanComponents = 0;
    std::int64_t dataStart = 0;  // the first byte after the start-of-scan segment
};

// Walks the markers from the start of the image to the first scan, as a
// decoder does. Nothing when the walk fails or runs too long.
std::optional<JpegFirstScan> readUpToFirstScan(FileStream& file) {
    JpegFirstScan scan;
    std::array<std::uint8_t, 4> marker{};
    std::int64_t position = 2;  // after the start-of-image marker
    for (;;) {
        if (readFully(file, position, marker) < marker.size() || marker[0] != 0xFF) return std::nullopt;
        const std::uint8_t code = marker[1];
        if (code == 0xFF) {  // fill byte before a marker
            position += 1;
            continue;
        }
        if (code == 0xD9) return std::nullopt;                 // the end of the picture before any scan
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD8)) {  // markers without a length
            position += 2;
            continue;
        }
        const std::uint16_t length = readU16be(marker, 2);
        if (length < 2) return std::nullopt;
        std::vector<std::uint8_t> segment(length - 2u);
        if (readFully(file, position + 4, segment) < segment.size()) return std::nullopt;

        // Start of frame: every SOFn except DHT (C4), JPG (C8) and DAC (CC).
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) {
            scan.frame = std::move(segment);
            scan.progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
        } else if (code == 0xDA) {  // start of scan
            const std::size_t components = scan.frame.size() >= 6 ? scan.frame[5] : 0;
            if (components == 0 || scan.frame.size() < 6 + 3 * components || segment.empty()) return std::nullopt;
            scan.scanComponents = segment[0];
            scan.dataStart = position + 2 + length;
            return scan;
        }
        position += 2 + length;
        // The decoder would walk on; a header this long is no picture worth it.
        if (position > kLongestJpegHeader) return std::nullopt;
    }
}

bool carriesWholePicture(const JpegFirstScan& scan) {
    return !scan.progressive && scan.scanComponents >= scan.frame[5];
}

}  // namespace

std::uint64_t jpegCoefficientBytes(FileStream& file, std::uint64_t width, std::uint64_t height) {
    // One 8 x 8 block of 2-byte coefficients a component; without the header
    // assume the worst a decoder would keep: four full-size components.
    const std::uint64_t worst = width * height * 2 * 4;
    const std::optional<JpegFirstScan> scan = readUpToFirstScan(file);
    if (!scan) return worst;
    if (carriesWholePicture(*scan)) return 0;

    const std::vector<std::uint8_t>& frame = scan->frame;
    const std::size_t components = frame[5];
    int maxH = 1;
    int maxV = 1;
    for (std::size_t c = 0; c < components; ++c) {
        maxH = std::max(maxH, frame[7 + 3 * c] >> 4);
        maxV = std::max(maxV, frame[7 + 3 * c] & 0x0F);
    }
    std::uint64_t bytes = 0;
    for (std::size_t c = 0; c < components; ++c) {
        const std::uint64_t h = std::max(1, frame[7 + 3 * c] >> 4);
        const std::uint64_t v = std::max(1, frame[7 + 3 * c] & 0x0F);
        // Blocks of the component, rounded up to whole groups of its sampling factors.
        const std::uint64_t columns = ((width * h + maxH - 1) / maxH + 7) / 8;
        const std::uint64_t rows = ((height * v + maxV - 1) / maxV + 7) / 8;
        bytes += (columns + h - 1) / h * h * ((rows + v - 1) / v * v) * 128;
    }
    return bytes;
}

bool jpegRestCannotFail(FileStream& file) {
    const std::optional<JpegFirstScan> scan = readUpToFirstScan(file);
    if (!scan) return false;
    // The decoder takes in every scan before it gives the first row.
    if (!carriesWholePicture(*scan)) return true;

    // In scan data a 0xFF byte is followed by 0x00 (a stuffed 0xFF), by
    // further 0xFF (fill) or by a marker. Restart markers belong to the data,
    // and where they are out of place decoders resynchronise with a warning;
    // a file cut short ends the scan with a warning too.
    file.seek(scan->dataStart, SeekFrom::Begin);
    std::vector<std::uint8_t> buffer(std::size_t{64} << 10);
    bool afterFF = false;
    for (;;) {
        const std::size_t got = file.read(buffer);
        if (got == 0) return true;
        const std::uint8_t* const data = buffer.data();
        for (std::size_t i = 0; i < got; ++i) {
            if (!afterFF) {
                const void* const ff = std::memchr(data + i, 0xFF, got - i);
                if (ff == nullptr) break;
                i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - data);
                afterFF = true;
                continue;
            }
            const std::uint8_t code = data[i];
            if (code == 0xFF) continue;
            afterFF = false;
            if (code == 0x00 || (code >= 0xD0 && code <= 0xD7)) continue;
            // The end of the picture; anything else is a marker a whole
            // decode would go on to read.
            return code == 0xD9;
        }
    }
}

namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

// Sizes from a hostile header may overflow 64 bits; saturated, they still
// exceed any budget.
std::uint64_t times(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > kSaturated / a) return kSaturated;
    return a * b;
}

std::uint64_t ceilDiv(std::uint64_t a, std::uint64_t b) { return a / b + (a % b != 0); }

std::uint64_t bytesOfBits(std::uint64_t bits) { return bits == kSaturated ? kSaturated : ceilDiv(bits, 8); }

//   tag                  read into
enum class TiffField {
    Width,
    Height,
    BitsPerSample,
    Compression,
    Photometric,
    SamplesPerPixel,
    RowsPerStrip,
    PlanarConfig,
    TileWidth,
    TileLength,
    ExtraSamples,
    YCbCrSubsampling
};
struct TiffTag {
    std::uint16_t tag;
    TiffField field;
};
constexpr std::array<TiffTag, 12> kTiffTags{{
    {256, TiffField::Width},
    {257, TiffField::Height},
    {258, TiffField::BitsPerSample},
    {259, TiffField::Compression},
    {262, TiffField::Photometric},
    {277, TiffField::SamplesPerPixel},
    {278, TiffField::RowsPerStrip},
    {284, TiffField::PlanarConfig},
    {322, TiffField::TileWidth},
    {323, TiffField::TileLength},
    {338, TiffField::ExtraSamples},
    {530, TiffField::YCbCrSubsampling},
}};

constexpr std::uint64_t kPhotometricYCbCr = 6;
constexpr std::uint64_t kCompressionOldJpeg = 6;
constexpr std::uint64_t kCompressionJpeg = 7;
constexpr std::uint64_t kPlanesHeldAtOnce = 4;

// How a TIFF lays out its numbers: byte order, and for BigTIFF, 8-byte
// offsets and counts.
struct TiffForm {
    bool bigEndian = false;
    bool big = false;

    std::size_t offsetBytes() const { return big ? 8 : 4; }
    std::size_t entryBytes() const { return big ? 20 : 12; }
    std::size_t countBytes() const { return big ? 8 : 2; }

    std::uint64_t read(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::size_t byte = bigEndian ? at + i : at + size - 1 - i;
            value = (value << 8) | bytes[byte];
        }
        return value;
    }
};

// One directory entry's values, in the file's form.
class TiffEntry {
public:
    TiffEntry(FileStream& file, TiffForm form, std::span<const std::uint8_t> entry)
        : m_file(file), m_form(form), m_entry(entry) {}

    std::uint16_t tag() const { return static_cast<std::uint16_t>(m_form.read(m_entry, 0, 2)); }
    std::uint64_t count() const { return m_form.read(m_entry, 4, m_form.offsetBytes()); }

    // Where the values lie: in the entry when they fit in its last field.
    std::optional<std::int64_t> valuesAt(std::int64_t entryAt) const {
        const std::optional<std::size_t> size = valueSize();
        const std::size_t field = 4 + m_form.offsetBytes();
        if (!size || count() == 0) return std::nullopt;
        if (count() <= m_form.offsetBytes() / *size) return entryAt + static_cast<std::int64_t>(field);
        const std::uint64_t at = m_form.read(m_entry, field, m_form.offsetBytes());
        if (at > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 2)) return std::nullopt;
        return static_cast<std::int64_t>(at);
    }

    // The value with the given index, as an unsigned integer; nothing for a
    // type that holds none, a negative value, or values past the file's end.
    std::optional<std::uint64_t> value(std::int64_t entryAt, std::uint32_t index) const {
        const std::optional<std::size_t> size = valueSize();
        const std::optional<std::int64_t> at = valuesAt(entryAt);
        if (!size || !at || index >= count()) return std::nullopt;
        std::array<std::uint8_t, 8> bytes{};
        const std::span<std::uint8_t> wanted(bytes.data(), *size);
        if (readFully(m_file, *at + static_cast<std::int64_t>(index * *size), wanted) < *size) return std::nullopt;
        const std::uint64_t raw = m_form.read(bytes, 0, *size);
        if (!isSigned()) return raw;
        // Negative where the top bit of its size is set.
        if ((raw >> (8 * *size - 1)) & 1) return std::nullopt;
        return raw;
    }

private:
    std::uint16_t type() const { return static_cast<std::uint16_t>(m_form.read(m_entry, 2, 2)); }
    bool isSigned() const { return type() == 6 || type() == 8 || type() == 9 || type() == 17; }
    // The integer types: BYTE, SHORT, LONG, their signed forms, and BigTIFF's
    // LONG8, SLONG8 and IFD8.
    std::optional<std::size_t> valueSize() const {
        switch (type()) {
            case 1:
            case 6: return 1;
            case 3:
            case 8: return 2;
            case 4:
            case 9: return 4;
            case 16:
            case 17:
            case 18: return 8;
            default: return std::nullopt;
        }
    }

    FileStream& m_file;
    TiffForm m_form;
    std::span<const std::uint8_t> m_entry;
};

std::uint64_t* fieldOf(TiffLayout& layout, TiffField field) {
    switch (field) {
        case TiffField::Width: return &layout.width;
        case TiffField::Height: return &layout.height;
        case TiffField::BitsPerSample: return &layout.bitsPerSample;
        case TiffField::Compression: return &layout.compression;
        case TiffField::Photometric: return &layout.photometric;
        case TiffField::SamplesPerPixel: return &layout.samplesPerPixel;
        case TiffField::RowsPerStrip: return &layout.rowsPerStrip;
        case TiffField::TileWidth: return &layout.tileWidth;
        case TiffField::TileLength: return &layout.tileLength;
        case TiffField::YCbCrSubsampling: return &layout.chromaColumns;
        case TiffField::PlanarConfig:
        case TiffField::ExtraSamples: return nullptr;
    }
    return nullptr;
}

// Bytes of one strip or tile of the given size: rows of pixels, or for
// subsampled YCbCr, rows of blocks of luma samples with their two chroma
// samples, as libtiff sizes them.
std::uint64_t chunkBytes(const TiffLayout& layout, std::uint64_t width, std::uint64_t rows) {
    const std::uint64_t bits = layout.bitsPerSample;
    if (layout.planesSeparate) {
        const std::uint64_t planes = std::min(layout.samplesPerPixel, kPlanesHeldAtOnce);
        return times(planes, times(rows, bytesOfBits(times(width, bits))));
    }
    const bool subsampled = layout.photometric == kPhotometricYCbCr && layout.samplesPerPixel == 3 &&
                            layout.compression != kCompressionJpeg && layout.compression != kCompressionOldJpeg;
    if (subsampled) {
        const std::uint64_t across = std::max<std::uint64_t>(layout.chromaColumns, 1);
        const std::uint64_t down = std::max<std::uint64_t>(layout.chromaRows, 1);
        const std::uint64_t blockSamples = across * down + 2;
        const std::uint64_t rowBytes = bytesOfBits(times(times(ceilDiv(width, across), blockSamples), bits));
        return times(ceilDiv(rows, down), rowBytes);
    }
    return times(rows, bytesOfBits(times(times(width, layout.samplesPerPixel), bits)));
}

}  // namespace

std::optional<TiffLayout> readTiffLayout(FileStream& file) {
    std::array<std::uint8_t, 16> header{};
    const std::uint64_t got = readFully(file, 0, header);
    TiffForm form;
    if (got < 8 || header[0] != header[1] || (header[0] != 'I' && header[0] != 'M')) return std::nullopt;
    form.bigEndian = header[0] == 'M';
    const std::uint64_t version = form.read(header, 2, 2);
    form.big = version == 43;
    if (version != 42 && !form.big) return std::nullopt;
    // BigTIFF: 8-byte offsets, then the first directory's.
    if (form.big && (got < 16 || form.read(header, 4, 2) != 8)) return std::nullopt;
    const std::uint64_t firstAt = form.read(header, form.big ? 8 : 4, form.offsetBytes());
    if (firstAt > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 2)) return std::nullopt;
    const auto directoryAt = static_cast<std::int64_t>(firstAt);
    std::array<std::uint8_t, 8> countBytes{};
    const std::span<std::uint8_t> countField(countBytes.data(), form.countBytes());
    if (readFully(file, directoryAt, countField) < countField.size()) return std::nullopt;
    const std::uint64_t entries = form.read(countBytes, 0, form.countBytes());
    // libtiff refuses a directory of more than a few thousand entries; none
    // is read here past what a classic directory can hold.
    if (entries > 0xFFFF) return std::nullopt;
    const std::size_t entryBytes = form.entryBytes();
    std::vector<std::uint8_t> directory(entries * entryBytes);
    const std::int64_t entriesAt = directoryAt + static_cast<std::int64_t>(form.countBytes());
    if (readFully(file, entriesAt, directory) < directory.size()) return std::nullopt;

    TiffLayout layout;
    std::vector<bool> seen(kTiffTags.size());
    for (std::size_t i = 0; i < entries; ++i) {
        const std::int64_t entryAt = entriesAt + static_cast<std::int64_t>(i * entryBytes);
        const TiffEntry entry(file, form, std::span<const std::uint8_t>(directory).subspan(i * entryBytes, entryBytes));
        const auto known = std::find_if(kTiffTags.begin(), kTiffTags.end(),
                                        [&entry](const TiffTag& t) { return t.tag == entry.tag(); });
        if (known == kTiffTags.end()) continue;
        if (known->field == TiffField::ExtraSamples) {
            // libtiff may take any of several entries; each is marked.
            if (const auto at = entry.valuesAt(entryAt)) layout.firstExtraSampleAt.push_back(*at);
        }
        // Of a tag given twice libtiff keeps the first.
        const auto index = static_cast<std::size_t>(known - kTiffTags.begin());
        if (seen[index]) continue;
        seen[index] = true;
        const std::optional<std::uint64_t> value = entry.value(entryAt, 0);
        if (!value) return std::nullopt;
        switch (known->field) {
            case TiffField::PlanarConfig: layout.planesSeparate = *value == 2; break;
            case TiffField::ExtraSamples: layout.firstExtraSample = static_cast<std::uint16_t>(*value); break;
            case TiffField::YCbCrSubsampling:
                layout.chromaColumns = *value;
                layout.chromaRows = entry.value(entryAt, 1).value_or(layout.chromaRows);
                break;
            default: *fieldOf(layout, known->field) = *value; break;
        }
    }
    // Tiles only with both sizes; libtiff reads strips otherwise.
    const auto wasSeen = [&](TiffField field) {
        const auto at =
            std::find_if(kTiffTags.begin(), kTiffTags.end(), [field](const TiffTag& t) { return t.field == field; });
        return seen[static_cast<std::size_t>(at - kTiffTags.begin())];
    };
    layout.tiled = wasSeen(TiffField::TileWidth) && wasSeen(TiffField::TileLength);
    return layout;
}

std::uint64_t tiffDecodedChunkBytes(const TiffLayout& layout) {
    if (layout.tiled) return chunkBytes(layout, layout.tileWidth, layout.tileLength);
    const std::uint64_t rows = layout.rowsPerStrip == 0 ? layout.height : std::min(layout.rowsPerStrip, layout.height);
    return chunkBytes(layout, layout.width, rows);
}

}  // namespace varnel
