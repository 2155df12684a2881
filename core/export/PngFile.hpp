#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "doodle/Doodle.hpp"
#include "platform/File.hpp"

namespace varnel {

// The doodle as a whole PNG file: 192 x 64, greyscale at one bit a pixel,
// black ink on white paper, not interlaced. The image data are kept in
// stored (uncompressed) deflate blocks: the file stays small at one bit a
// pixel, and any PNG reader takes it.
std::vector<std::uint8_t> encodeDoodlePng(const Doodle& doodle);

// Whether a file name asks for a PNG file: it ends in ".png", in any case.
// Every other name gets the BMP file, Varnel's usual picture.
bool isPngFileName(const std::filesystem::path& path);

// Whether a file name ends in the extension of a picture format Varnel reads
// but does not write (".jpg", ".jpeg", ".gif", ".tif", ".tiff", ".webp", in
// any case): a BMP file under such a name would pass for what it is not.
bool isReadOnlyPictureFileName(const std::filesystem::path& path);

// Stores the doodle as a PNG file when the name ends in ".png", else as the
// BMP file, replacing a file at path only once the new one is entirely on
// the disk. Raises FileError as writeBitmapFile does; the file at path is
// then as it was.
void writeDoodleFile(const Doodle& doodle, const std::filesystem::path& path,
                     const FileCreator& createNew = createNewFileOrThrow);

}  // namespace varnel
