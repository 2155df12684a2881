#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "doodle/Doodle.hpp"
#include "platform/File.hpp"

namespace varnel {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A picture to store: its size, and the colour of pixel (x, y), x from the
// left and y from the top.
struct BitmapSource {
    int width = 0;
    int height = 0;
    std::function<Rgb(int x, int y)> colourAt;
};

// The doodle as the window shows it: black ink, white paper. It keeps a copy
// of the doodle.
BitmapSource doodleBitmap(const Doodle& doodle);

// The whole BMP file: the 14-byte file header, the 40-byte info header, then
// 24 bits a pixel, the bottom row first, each row padded to whole 4-byte
// words. Raises std::length_error for a picture too large for a BMP file.
std::vector<std::uint8_t> encodeBitmapFile(const BitmapSource& picture);

// Stores the picture as a BMP file at path, replacing a file there only once
// the new one is entirely on the disk. Raises FileError telling why the file
// cannot be written; the file at path is then as it was. A picture too large
// for the format raises std::length_error, as in encodeBitmapFile.
void writeBitmapFile(const BitmapSource& picture, const std::filesystem::path& path,
                     const FileCreator& createNew = createNewFileOrThrow);

}  // namespace varnel
