/*
 * Checks that pictureFormatOf names a picture format from a file's leading bytes alone. It must
 * return nothing for bytes that only nearly match, for empty input and for the program's own
 * synthetic saves. Each table row pairs a byte string with the expected answer, so a new format or
 * near miss is one more row. The last test pins the display name of every listed format.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "format/PictureSignature.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

// Copies each char into one byte, so the tables can be written as string literals.
std::optional<PictureFormat> formatOf(const std::string& bytes) {
    const std::vector<std::uint8_t> start(bytes.begin(), bytes.end());
    return pictureFormatOf(start);
}

TEST(PictureSignature, PicturesAreToldByTheirFirstBytes) {
    using namespace std::string_literals;
    // The s suffix keeps each literal's embedded zero bytes, where a plain C string would end; the
    // near misses include a PNG start one byte short and a RIFF container of another type.
    const struct {
        std::string start;
        std::optional<PictureFormat> format;
    } cases[] = {
        {"BM\x36\x00\x00\x00"s, PictureFormat::Bmp},
        {"BM"s, PictureFormat::Bmp},  // as short as a file can be and still say it
        {"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"s, PictureFormat::Png},
        {"GIF87a"s, PictureFormat::Gif},
        {"GIF89a\x01\0"s, PictureFormat::Gif},
        {"\xff\xd8\xff\xe0\0\x10JFIF"s, PictureFormat::Jpeg},
        {"II*\0\x08\0\0\0"s, PictureFormat::Tiff},
        {"MM\0*\0\0\0\x08"s, PictureFormat::Tiff},
        {"RIFF\x24\0\0\0WEBPVP8 "s, PictureFormat::WebP},
        // Near misses: none of them is a picture.
        {""s, std::nullopt},
        {"B"s, std::nullopt},
        {"\x89PNG\r\n\x1a"s, std::nullopt},
        {"GIF88a"s, std::nullopt},
        {"II+\0"s, std::nullopt},
        {"RIFF\x24\0\0\0WAVEfmt "s, std::nullopt},  // a sound
        {"RIFF\x24\0\0\0WEB"s, std::nullopt},
        {"\xff\xfe"s, std::nullopt},
        {std::string(16, '\0'), std::nullopt},
    };
    // Streaming c.start prints the raw bytes of a failing row.
    for (const auto& c : cases) EXPECT_EQ(formatOf(c.start), c.format) << c.start;
}

TEST(PictureSignature, SavesOfBothPairsAreNoPictures) {
    for (const GamePair pair : {GamePair::BlackWhite, GamePair::BlackWhite2}) {
        const std::vector<std::uint8_t> save = testing::makeSyntheticSave(pair);
        // The whole save is passed, so the refusal must hold however many bytes pictureFormatOf
        // looks at.
        EXPECT_EQ(pictureFormatOf(save), std::nullopt);
    }
}

TEST(PictureSignature, EachFormatHasItsName) {
    const struct {
        PictureFormat format;
        const char* name;
    } cases[] = {
        {PictureFormat::Bmp, "BMP"},   {PictureFormat::Png, "PNG"},   {PictureFormat::Gif, "GIF"},
        {PictureFormat::Jpeg, "JPEG"}, {PictureFormat::Tiff, "TIFF"}, {PictureFormat::WebP, "WebP"},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureFormatName(c.format), c.name);
}

}  // namespace
}  // namespace varnel
