/*
 * Tests the BMP encoder. A BitmapSource gives a width, a height and a colour callback;
 * encodeBitmapFile writes a 54-byte header followed by the rows, bottom row first, in
 * blue-green-red order, with each row padded with zero bytes to a multiple of four. doodleBitmap
 * turns a doodle into such a source, with black ink on white paper. A picture whose file size
 * cannot be stored in the header is refused with std::length_error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "export/BitmapFile.hpp"
#include "format/ByteOrder.hpp"

namespace varnel {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BitmapFile, StoresRowsBottomUpAsBlueGreenRedPaddedToWholeWords) {
    const Rgb rows[2][3] = {
        {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},           // top
        {{10, 11, 12}, {13, 14, 15}, {16, 17, 18}},  // bottom
    };
    // The callback indexes rows[y][x], so y = 0 is the top row. The encoder must still write that
    // row last.
    const BitmapSource picture{3, 2, [&](int x, int y) { return rows[y][x]; }};
    // The 14-byte file header holds "BM", the size 78 and the pixel offset 54. It is followed by a
    // 40-byte info header: width 3, a positive height 2 (rows stored bottom up), 1 plane, 24 bits
    // per pixel, and zeros. Three pixels take 9 bytes, padded to 12.
    const Bytes expected = {
        'B',
        'M',
        78,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        54,
        0,
        0,
        0,  // file size 54 + 2 rows of 12
        40,
        0,
        0,
        0,
        3,
        0,
        0,
        0,
        2,
        0,
        0,
        0,
        1,
        0,
        24,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        12,
        11,
        10,
        15,
        14,
        13,
        18,
        17,
        16,
        0,
        0,
        0,  // the bottom row
            // first
        3,
        2,
        1,
        6,
        5,
        4,
        9,
        8,
        7,
        0,
        0,
        0,
    };
    EXPECT_EQ(encodeBitmapFile(picture), expected);
}

TEST(BitmapFile, EveryRowTakesWholeFourByteWords) {
    const struct {
        int width;
        std::size_t rowLength;
    } cases[] = {{0, 0}, {1, 4}, {2, 8}, {4, 12}, {5, 16}, {192, 576}};
    for (const auto& c : cases) {
        const BitmapSource picture{c.width, 3, [](int, int) { return Rgb{9, 9, 9}; }};
        const Bytes file = encodeBitmapFile(picture);
        ASSERT_EQ(file.size(), 54 + 3 * c.rowLength) << "width " << c.width;
        EXPECT_EQ(readU32le(file, 2), file.size());
        // Within each row, bytes past 3 x width are padding. For width 5 the row is 16 bytes, so
        // offset 15 must be 0. For width 0 the file is only the header and this loop never runs,
        // which avoids the modulo by zero.
        for (std::size_t at = 54; at < file.size(); ++at) {
            const bool padding = (at - 54) % c.rowLength >= 3 * std::size_t(c.width);
            EXPECT_EQ(file[at], padding ? 0 : 9) << "width " << c.width << ", byte " << at;
        }
    }
}

TEST(BitmapFile, ADoodleIsBlackInkOnWhitePaperAndOutlivesItsSource) {
    BitmapSource picture;
    {
        Doodle doodle;
        doodle.at(0, 0) = 1;
        doodle.at(191, 63) = 0x80;  // any non-zero byte is ink
        // The colours are read only after the doodle has left scope. The returned source must
        // therefore not depend on the doodle staying alive.
        picture = doodleBitmap(doodle);
    }
    EXPECT_EQ(picture.width, 192);
    EXPECT_EQ(picture.height, 64);
    EXPECT_EQ(picture.colourAt(0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.colourAt(191, 63), (Rgb{0, 0, 0}));
    EXPECT_EQ(picture.colourAt(1, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(picture.colourAt(191, 62), (Rgb{255, 255, 255}));
}

TEST(BitmapFile, APictureTooLargeForTheFormatIsRefused) {
    // One row is 70000 x 3 = 210000 bytes. Times 70000 rows that is about 14.7e9 bytes, which is
    // more than the 32-bit size field can hold.
    const BitmapSource huge{70000, 70000, [](int, int) { return Rgb{}; }};
    EXPECT_THROW(encodeBitmapFile(huge), std::length_error);
}

}  // namespace
}  // namespace varnel
