#include "export/PngFile.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "export/BitmapFile.hpp"

namespace varnel {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kRowBytes = (kDoodleWidth + 7) / 8;
// A stored deflate block holds at most this many bytes.
constexpr std::size_t kStoredBlockLimit = 0xFFFF;

// PNG's numbers are big-endian, unlike the save's and the BMP's.
void appendU32be(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

// CRC-32 of ISO 3309 and ITU-T V.42, as PNG's chunks use it.
constexpr std::array<std::uint32_t, 256> makeCrc32Table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrc32Table = makeCrc32Table();

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t count) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        c = kCrc32Table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

void appendChunk(std::vector<std::uint8_t>& file, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    appendU32be(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    appendU32be(file, crc32(file.data() + typeAt, file.size() - typeAt));
}

// Each row: filter type 0 (none), then the pixels from the left, eight to a
// byte, the leftmost in the highest bit. A greyscale bit of 0 is black.
std::vector<std::uint8_t> scanlines(const Doodle& doodle) {
    std::vector<std::uint8_t> rows;
    rows.reserve(kDoodleHeight * (1 + kRowBytes));
    for (int y = 0; y < kDoodleHeight; ++y) {
        rows.push_back(0);
        for (std::size_t byteIndex = 0; byteIndex < kRowBytes; ++byteIndex) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = static_cast<int>(byteIndex * 8) + bit;
                if (x < kDoodleWidth && !doodle.isInk(x, y)) {
                    byte = static_cast<std::uint8_t>(byte | (0x80 >> bit));
                }
            }
            rows.push_back(byte);
        }
    }
    return rows;
}

// A zlib stream (RFC 1950) of stored deflate blocks (RFC 1951).
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> stream{0x78, 0x01};  // deflate, 32 KiB window; 0x7801 is a multiple of 31
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(kStoredBlockLimit, data.size() - at);
        const bool last = at + length == data.size();
        stream.push_back(last ? 1 : 0);  // BFINAL, then BTYPE 00: stored
        const auto len = static_cast<std::uint16_t>(length);
        const auto nlen = static_cast<std::uint16_t>(~len);
        stream.push_back(static_cast<std::uint8_t>(len & 0xFF));
        stream.push_back(static_cast<std::uint8_t>(len >> 8));
        stream.push_back(static_cast<std::uint8_t>(nlen & 0xFF));
        stream.push_back(static_cast<std::uint8_t>(nlen >> 8));
        stream.insert(stream.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                      data.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < data.size());
    appendU32be(stream, adler32(data));
    return stream;
}

}  // namespace

std::vector<std::uint8_t> encodeDoodlePng(const Doodle& doodle) {
    std::vector<std::uint8_t> file(kSignature.begin(), kSignature.end());

    std::vector<std::uint8_t> header;
    appendU32be(header, kDoodleWidth);
    appendU32be(header, kDoodleHeight);
    header.push_back(1);  // bit depth
    header.push_back(0);  // colour type: greyscale
    header.push_back(0);  // compression: deflate
    header.push_back(0);  // filter method: adaptive
    header.push_back(0);  // interlace: none
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", storedZlib(scanlines(doodle)));
    appendChunk(file, "IEND", {});
    return file;
}

namespace {

// Whether a file name ends in extension (".png", in lower case), in any case.
bool hasExtension(const std::filesystem::path& path, std::string_view extension) {
    // The native form: on Windows a name need not fit the narrow code page.
    const std::filesystem::path::string_type given = path.extension().native();
    if (given.size() != extension.size()) {
        return false;
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        auto c = given[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<std::filesystem::path::value_type>(c - 'A' + 'a');
        }
        if (c != static_cast<std::filesystem::path::value_type>(extension[i])) {
            return false;
        }
    }
    return true;
}

// Pictures Varnel reads but never writes.
constexpr std::array<std::string_view, 6> kReadOnlyPictureExtensions{
    ".jpg", ".jpeg", ".gif", ".tif", ".tiff", ".webp",
};

}  // namespace

bool isPngFileName(const std::filesystem::path& path) { return hasExtension(path, ".png"); }

bool isReadOnlyPictureFileName(const std::filesystem::path& path) {
    return std::any_of(kReadOnlyPictureExtensions.begin(), kReadOnlyPictureExtensions.end(),
                       [&](std::string_view extension) { return hasExtension(path, extension); });
}

void writeDoodleFile(const Doodle& doodle, const std::filesystem::path& path, const FileCreator& createNew) {
    if (isPngFileName(path)) {
        replaceFileContent(path, encodeDoodlePng(doodle), createNew);
    } else {
        writeBitmapFile(doodleBitmap(doodle), path, createNew);
    }
}

}  // namespace varnel
