#include "export/BitmapFile.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "format/ByteOrder.hpp"

namespace varnel {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelDataOffset = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint16_t kBitsPerPixel = 24;

constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kPaper{255, 255, 255};

}  // namespace

BitmapSource doodleBitmap(const Doodle& doodle) {
    return {kDoodleWidth, kDoodleHeight, [doodle](int x, int y) { return doodle.isInk(x, y) ? kInk : kPaper; }};
}

std::vector<std::uint8_t> encodeBitmapFile(const BitmapSource& picture) {
    // Sizes are worked out in 64 bits, so that no picture wraps them round.
    const auto width = static_cast<std::uint64_t>(picture.width);
    const auto height = static_cast<std::uint64_t>(picture.height);
    const std::uint64_t wideRowLength = (kBitsPerPixel * width + 31) / 32 * 4;
    const std::uint64_t wideFileSize = kPixelDataOffset + wideRowLength * height;
    if (picture.width < 0 || picture.height < 0 || wideFileSize > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("the picture does not fit a BMP file");
    }
    const auto rowLength = static_cast<std::size_t>(wideRowLength);
    const auto fileSize = static_cast<std::uint32_t>(wideFileSize);

    // Zero-filled: the reserved fields, the padding, and every info header
    // field from the compression on (none; the image size and resolutions may
    // be left out of an uncompressed file).
    std::vector<std::uint8_t> file(fileSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    writeU32le(file, 2, fileSize);
    writeU32le(file, 10, kPixelDataOffset);
    writeU32le(file, 14, kInfoHeaderSize);
    writeU32le(file, 18, static_cast<std::uint32_t>(picture.width));
    writeU32le(file, 22, static_cast<std::uint32_t>(picture.height));  // positive: bottom row first
    writeU16le(file, 26, 1);                                           // planes
    writeU16le(file, 28, kBitsPerPixel);

    for (int y = 0; y < picture.height; ++y) {
        const auto row = static_cast<std::size_t>(picture.height - 1 - y);
        std::size_t at = kPixelDataOffset + rowLength * row;
        for (int x = 0; x < picture.width; ++x) {
            const Rgb colour = picture.colourAt(x, y);
            file[at++] = colour.blue;
            file[at++] = colour.green;
            file[at++] = colour.red;
        }
    }
    return file;
}

void writeBitmapFile(const BitmapSource& picture, const std::filesystem::path& path, const FileCreator& createNew) {
    replaceFileContent(path, encodeBitmapFile(picture), createNew);
}

}  // namespace varnel
