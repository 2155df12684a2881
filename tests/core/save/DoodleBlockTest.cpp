/*
 * Checks the mapping between the 1536-byte doodle block and a 192 by 64 one-bit picture, both
 * ways, and the reading of that block from a save file. The block is laid out in tiles of eight by
 * eight pixels, eight bytes each, one byte per row with bit n at column n. Twenty-four tiles span
 * a row of tiles, so each 192 bytes cover eight pixel rows. Reading is checked for files cut short
 * anywhere and for a file that fails on any one operation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "save/DoodleBlock.hpp"
#include "support/MemoryFile.hpp"

namespace varnel {
namespace {

// Lists ink pixels column by column, so each test compares one whole list.
std::vector<std::pair<int, int>> inkOf(const Doodle& doodle) {
    std::vector<std::pair<int, int>> ink;
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            if (doodle.isInk(x, y)) ink.emplace_back(x, y);
        }
    }
    return ink;
}

struct TileVector {
    std::size_t byte;
    std::uint8_t value;
    int x, y;  // the one ink pixel it gives
};

TEST(DoodleBlock, SingleBitsLandOnTheirPixels) {
    // Byte 1535 is tile 191, its last row, bit 7: tile 191 sits at column 191 mod 24 = 23 and tile
    // row 191 / 24 = 7, so x = 23 * 8 + 7 = 191 and y = 7 * 8 + 7 = 63. Byte 192 starts the second
    // row of tiles, hence (0, 8).
    const TileVector cases[] = {
        {0, 0x01, 0, 0},   {0, 0x80, 7, 0},       {1, 0x01, 0, 1}, {8, 0x01, 8, 0},
        {192, 0x01, 0, 8}, {1535, 0x80, 191, 63}, {7, 0x10, 4, 7}, {191, 0x80, 191, 7},
    };
    for (const TileVector& c : cases) {
        DoodleBlock block{};
        // Every other byte is zero, so exactly one pixel may come out as ink.
        block[c.byte] = c.value;
        const Doodle doodle = decodeDoodleBlock(block);
        EXPECT_EQ(inkOf(doodle), (std::vector<std::pair<int, int>>{{c.x, c.y}}))
            << "byte " << c.byte << " = " << int{c.value};
        // The single pixel must encode back to the same lone byte.
        EXPECT_EQ(encodeDoodleBlock(doodle), block) << "byte " << c.byte;
    }
}

TEST(DoodleBlock, UniformBlocksGiveUniformDoodles) {
    DoodleBlock white{};
    DoodleBlock black;
    black.fill(0xFF);
    EXPECT_TRUE(inkOf(decodeDoodleBlock(white)).empty());
    EXPECT_EQ(inkOf(decodeDoodleBlock(black)).size(), kDoodlePixelCount);
    Doodle allOnes;
    allOnes.pixels.fill(1);
    // Ink decodes as the value 1 in every pixel, not merely as non-zero.
    EXPECT_EQ(decodeDoodleBlock(black), allOnes);
}

TEST(DoodleBlock, AnyNonZeroPixelEncodesAsInk) {
    Doodle ones, twos, other;
    // A sparse grid every third column and fifth row, the same in all three doodles, which differ
    // only in the value stored.
    for (int x = 0; x < kDoodleWidth; x += 3) {
        for (int y = 0; y < kDoodleHeight; y += 5) {
            ones.at(x, y) = 1;
            twos.at(x, y) = 2;
            other.at(x, y) = 255;
        }
    }
    EXPECT_EQ(encodeDoodleBlock(twos), encodeDoodleBlock(ones));
    EXPECT_EQ(encodeDoodleBlock(other), encodeDoodleBlock(ones));
    EXPECT_EQ(decodeDoodleBlock(encodeDoodleBlock(other)), ones);  // decoding yields 0 and 1 only
}

TEST(DoodleBlock, DecodeThenEncodeGivesTheBlockBack) {
    DoodleBlock block;
    std::uint32_t state = 7;
    // A linear congruential step from seed 7; bits 16 to 23 of each state become the byte, so the
    // block is the same every run yet has no regular layout.
    for (auto& b : block) b = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
    const Doodle doodle = decodeDoodleBlock(block);
    EXPECT_EQ(encodeDoodleBlock(doodle), block);
    // The whole block at once is the same as byte by byte.
    Doodle byteByByte;
    // decodeDoodleBlockByte sets the eight pixels of byte n alone, so feeding the bytes in order
    // must give what the whole-block call gives.
    for (std::size_t n = 0; n < kDoodleBlockSize; ++n) decodeDoodleBlockByte(n, block[n], byteByByte);
    EXPECT_EQ(doodle, byteByByte);
}

TEST(ReadDoodleFromSave, ReadsTheBlockAtItsOffsetAndPaperBeyondTheEnd) {
    DoodleBlock block;
    block.fill(0xFF);
    struct Case {
        const char* name;
        std::size_t fileSize;
        int inkRows;  // rows 0..inkRows-1 come from the file
    };
    // 768 bytes is four bands of 192 bytes, so rows 0 to 31 come from the file; 0x1C0FF ends one
    // byte before the block, so none of it is read.
    const Case cases[] = {
        {"whole block", 0x80000, 64},
        {"ends 768 bytes into the block", 0x1C100 + 768, 32},
        {"ends before the block", 0x1C0FF, 0},
        {"empty", 0, 0},
    };
    for (const Case& c : cases) {
        // The buffer is first made large enough to hold the whole block at 0x1C100, then cut to
        // fileSize, so each file keeps the block's bytes up to where it ends.
        std::vector<std::uint8_t> bytes(std::max<std::size_t>(c.fileSize, 0x1C100 + 1536), 0x00);
        std::copy(block.begin(), block.end(), bytes.begin() + 0x1C100);
        bytes.resize(c.fileSize);
        testing::MemoryFile file(bytes);
        Doodle doodle;
        doodle.pixels.fill(7);  // every pixel must be replaced
        readDoodleFromSave(file, doodle);
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                // Past the file's end every row reads as paper, 0, not as the value left there.
                ASSERT_EQ(doodle.at(x, y), y < c.inkRows ? 1 : 0) << c.name << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(bytes.size(), c.fileSize) << c.name;  // reading never writes
    }
}

// Whichever operation fails, the read stops with the error and the doodle
// is as it was: no pixel is decoded before the whole block is in.
TEST(ReadDoodleFromSave, AFailedReadLeavesTheDoodleAsItWas) {
    std::vector<std::uint8_t> bytes(0x80000, 0xFF);
    Doodle before;
    before.at(5, 5) = 7;
    before.at(190, 60) = 1;
    // failAt counts up from the first operation; each run in which the failure is raised must
    // leave the doodle untouched, and the loop ends at the first run that completes.
    for (long failAt = 1;; ++failAt) {
        testing::MemoryFile memory(bytes);
        testing::FaultyFile file(memory, failAt);
        Doodle doodle = before;
        try {
            readDoodleFromSave(file, doodle);
        } catch (const FileError&) {
            ASSERT_EQ(doodle, before) << "failing operation " << failAt;
            continue;
        }
        // At least one run must have failed, or the injected fault never reached the read.
        EXPECT_GT(failAt, 1);
        // The completed run reads a whole block of 0xFF bytes, so every pixel is ink.
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) ASSERT_EQ(doodle.at(x, y), 1);
        }
        break;
    }
}

}  // namespace
}  // namespace varnel
