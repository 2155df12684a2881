/*
 * Tests encodeDoodlePng against a small independent reader made of the helpers below. chunksOf
 * splits the file after the signature and checks each chunk's CRC-32. inflated unpacks a zlib
 * stream only when it is made of stored deflate blocks, and checks its Adler-32. The checksum
 * helpers are first checked against known answers, and then a doodle's pixels are decoded and
 * compared one by one. The last tests check that a .png extension in any case selects PNG and
 * every other name selects BMP, and which names count as read-only pictures.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "export/BitmapFile.hpp"
#include "export/PngFile.hpp"
#include "support/ScratchFolder.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Uses at(), so a truncated file throws instead of reading past the end.
std::uint32_t bigEndian(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes.at(at)} << 24 | std::uint32_t{bytes.at(at + 1)} << 16 |
           std::uint32_t{bytes.at(at + 2)} << 8 | bytes.at(at + 3);
}

// CRC-32 bit by bit, as the PNG format's published sample code computes it.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t count) {
    // This is the reflected CRC-32: start with all ones, shift right one bit at a time with
    // polynomial 0xEDB88320, and invert the result.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320 : 0);
    }
    return ~crc;
}

std::uint32_t adler32(const Bytes& bytes) {
    // a starts at 1 and b at 0. 65521 is the largest prime below 65536, and b ends up in the high
    // 16 bits.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

struct Chunk {
    std::string type;
    Bytes data;
};

// The chunks of a PNG file, each CRC checked.
std::vector<Chunk> chunksOf(const Bytes& file) {
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC over the type and
    // data. That gives the offsets at + 4 and at + 8 + length and the step of 12 + length.
    while (at < file.size()) {
        const std::uint32_t length = bigEndian(file, at);
        const auto type = std::string(file.begin() + at + 4, file.begin() + at + 8);
        EXPECT_EQ(bigEndian(file, at + 8 + length), crc32(&file[at + 4], 4 + length)) << type;
        chunks.push_back({type, Bytes(file.begin() + at + 8, file.begin() + at + 8 + length)});
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size());
    return chunks;
}

// The data of a zlib stream made of stored deflate blocks only.
Bytes inflated(const Bytes& stream) {
    // The zlib header: CMF * 256 + FLG must be divisible by 31, the low nibble of CMF gives the
    // method, and bit 0x20 of FLG is FDICT.
    EXPECT_EQ((stream.at(0) * 256 + stream.at(1)) % 31, 0);
    EXPECT_EQ(stream.at(0) & 0x0F, 8);  // deflate
    EXPECT_EQ(stream.at(1) & 0x20, 0);  // no preset dictionary
    Bytes data;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        // Bit 0 of the block header is the last-block flag and bits 1 and 2 are the block type, 00
        // for stored. The 16-bit length and its one's complement follow, both little-endian.
        const std::uint8_t header = stream.at(at);
        last = (header & 1) != 0;
        EXPECT_EQ(header & 6, 0) << "a block other than a stored one";
        const unsigned length = stream.at(at + 1) | stream.at(at + 2) << 8;
        const unsigned complement = stream.at(at + 3) | stream.at(at + 4) << 8;
        EXPECT_EQ(length ^ 0xFFFF, complement);
        data.insert(data.end(), stream.begin() + at + 5, stream.begin() + at + 5 + length);
        at += 5 + length;
    }
    // The Adler-32 of the uncompressed data closes the stream big-endian, and nothing may follow
    // it.
    EXPECT_EQ(bigEndian(stream, at), adler32(data));
    EXPECT_EQ(at + 4, stream.size());
    return data;
}

TEST(PngFile, KnownAnswersOfTheTestsOwnChecksums) {
    const char* digits = "123456789";
    // 0xCBF43926 is the standard CRC-32 check value for "123456789", and 0x11E60398 is the usual
    // Adler-32 example for "Wikipedia".
    EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>(digits), 9), 0xCBF43926u);
    const std::string word = "Wikipedia";
    EXPECT_EQ(adler32(Bytes(word.begin(), word.end())), 0x11E60398u);
}

TEST(PngFile, OneBitGreyscaleBlackInkOnWhitePaper) {
    Doodle doodle = testing::testDoodle();
    doodle.at(0, 0) = 1;
    doodle.at(191, 63) = 0x80;  // any non-zero byte is ink
    doodle.at(7, 1) = 0;
    doodle.at(8, 1) = 1;
    const std::vector<Chunk> chunks = chunksOf(encodeDoodlePng(doodle));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // 192 x 64, bit depth 1, greyscale, deflate, the one filter method, not interlaced
    EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 0, 192, 0, 0, 0, 64, 1, 0, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());

    const Bytes rows = inflated(chunks[1].data);
    // Each row is one filter byte plus 192 / 8 = 24 bytes of pixels, so 25 bytes per row and 1600
    // in all.
    ASSERT_EQ(rows.size(), 64u * 25);
    for (int y = 0; y < 64; ++y) {
        EXPECT_EQ(rows[y * 25], 0) << "filter of row " << y;
        for (int x = 0; x < 192; ++x) {
            // Pixel x is bit 7 - x % 8 of byte 1 + x / 8, most significant bit first. So (7, 1) is
            // bit 0 of byte 26, and (8, 1) is bit 7 of byte 27.
            const bool white = (rows[y * 25 + 1 + x / 8] >> (7 - x % 8) & 1) != 0;
            ASSERT_EQ(white, !doodle.isInk(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(rows[1] >> 7, 0);       // (0, 0): ink is a 0 bit
    EXPECT_EQ(rows[25 + 1] & 1, 1);   // (7, 1): paper is a 1 bit
    EXPECT_EQ(rows[25 + 2] >> 7, 0);  // (8, 1)
    // Encoding the same doodle twice must give the same bytes.
    EXPECT_EQ(encodeDoodlePng(Doodle{}), encodeDoodlePng(Doodle{}));
}

TEST(PngFile, APngNameGetsAPngFileAndEveryOtherNameABmp) {
    const struct {
        const char* name;
        bool png;
    } cases[] = {
        {"doodle.png", true},      {"DOODLE.PNG", true},  {"doodle.Png", true},
        {"a.b.png", true},         {"doodle.bmp", false}, {"doodle", false},
        {"doodle.png.bmp", false}, {".png", false},  // a hidden file's name
        {"doodle.pngx", false},    {"doodle.jpg", false},
    };
    // writeDoodleFile picks the format from the name alone, so each written file is compared
    // against the matching encoder.
    const std::filesystem::path folder = testing::makeScratchFolder("varnel-png-");
    const Doodle doodle = testing::testDoodle();
    for (const auto& c : cases) {
        EXPECT_EQ(isPngFileName(c.name), c.png) << c.name;
        const std::filesystem::path path = folder / c.name;
        writeDoodleFile(doodle, path);
        std::ifstream in(path, std::ios::binary);
        const Bytes written{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(written, c.png ? encodeDoodlePng(doodle) : encodeBitmapFile(doodleBitmap(doodle))) << c.name;
    }
    // A name in non-ASCII characters is still recognised by its extension.
    EXPECT_TRUE(isPngFileName(folder / u8"涂鸦.png"));
    std::filesystem::remove_all(folder);
}

TEST(PngFile, NamesOfPicturesVarnelOnlyReadsAreTold) {
    const struct {
        const char* name;
        bool readOnly;
    } cases[] =
        {
            {"a.jpg", true},   {"a.JPEG", true},     {"a.gif", true},  {"a.Tif", true},
            {"a.tiff", true},  {"a.webp", true},     {"a.bmp", false}, {"a.png", false},
            {"a", false},      {"a.jpg.bmp", false}, {".jpg", false},  // a hidden file's name
            {"a.jpgx", false}, {"a.txt", false},
        };
    for (const auto& c : cases) EXPECT_EQ(isReadOnlyPictureFileName(c.name), c.readOnly) << c.name;
}

}  // namespace
}  // namespace varnel
