/*
 * Pins down the rule that turns a picture into the 192 x 64 doodle. Each doodle pixel samples one
 * picture pixel through sampleCoordinate, adds its red, green and blue bytes, and compares the sum
 * with two thresholds, putting a checkerboard between them. The single-pixel overload of
 * convertImageToDoodle is the reference. The whole-doodle overload, run in the form kForm selects,
 * must match it on hand-worked and randomized pictures and options, including extreme scales,
 * offsets and thresholds. sampledRegion is checked against worked rectangles and by converting a
 * view that holds only its rectangle. Samples that fall outside the picture convert as white.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "convert/ConversionRule.hpp"
#include "support/ZoomTable.hpp"
#include "support/TestPicture.hpp"

namespace varnel {
namespace {

// The whole-doodle conversions below take this form; the portable tests run
// them in the form that builds without vector instructions take.
#ifdef VARNEL_TEST_PORTABLE_CONVERSION
constexpr ConversionForm kForm = ConversionForm::Portable;
#else
constexpr ConversionForm kForm = ConversionForm::Native;
#endif

using testing::TestPicture;

// Packs alpha into the top byte, then red, green and blue, so Rgb(255, 0, 0) is 0xFFFF0000. Alpha
// defaults to opaque, though the conversion ignores it.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 0xFF) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Each picture column's index in a wide picture is its own value, so which
// column a doodle pixel sampled can be read back from the doodle: a picture
// of 1 x n or n x 1 with a single dark pixel at the column under test.
std::vector<int> sampledColumns(float scale, std::int32_t offsetX, int pictureWidth) {
    // For each doodle column, tries every picture column in turn and records the first one whose
    // darkening turns doodle pixel (x, 0) to ink, or -1 if none does. With the default thresholds
    // the white rest is paper, so only the sampled column can make ink. This builds pictureWidth
    // pictures per doodle column, so callers keep widths small.
    std::vector<int> sampled;
    ConversionOptions options;
    options.scale = scale;
    options.offsetX = offsetX;
    for (int x = 0; x < kDoodleWidth; ++x) {
        int found = -1;
        for (int column = 0; column < pictureWidth && found < 0; ++column) {
            TestPicture picture(pictureWidth, 1, Rgb(255, 255, 255));
            picture.at(column, 0) = Rgb(0, 0, 0);
            // With the default offsetY of 0, doodle row 0 reads picture row 0, which is the
            // picture's only row.
            if (convertImageToDoodle(picture.view(), options, x, 0) == 1) found = column;
        }
        sampled.push_back(found);
    }
    return sampled;
}

// The default thresholds are 256 and 512. A sum below 256 is ink, a sum of 512 or more is paper,
// and the band between follows the checkerboard, which is paper at (0, 0) and ink at (1, 0).
// Worked: Rgb(128, 128, 0) sums to 256, which is not below the low threshold, so it lands in the
// band. Rgb(255, 255, 1) sums to 511 and is still in the band. Rgb(255, 255, 2) reaches 512 and is
// paper.
TEST(ConversionRule, ClassifiesByBrightnessSumWithStrictThresholds) {
    const struct {
        std::uint32_t colour;
        std::uint8_t at00, at10;  // results at doodle pixels (0, 0) and (1, 0)
    } cases[] = {
        {Rgb(0, 0, 0), 1, 1},       {Rgb(255, 0, 0), 1, 1},     {Rgb(0, 255, 0), 1, 1},   {Rgb(0, 0, 255), 1, 1},
        {Rgb(128, 128, 0), 0, 1},   {Rgb(128, 128, 128), 0, 1}, {Rgb(255, 255, 1), 0, 1}, {Rgb(255, 255, 2), 0, 0},
        {Rgb(255, 255, 255), 0, 0}, {Rgb(0, 0, 0, 0x00), 1, 1},  // alpha means nothing
    };
    for (const auto& c : cases) {
        TestPicture picture(2, 2, c.colour);
        const ConversionOptions options;
        EXPECT_EQ(convertImageToDoodle(picture.view(), options, 0, 0), c.at00) << std::hex << c.colour;
        EXPECT_EQ(convertImageToDoodle(picture.view(), options, 1, 0), c.at10) << std::hex << c.colour;
    }
}

TEST(ConversionRule, ThresholdExtremesOverTheWholeDoodle) {
    TestPicture picture(50, 20, Rgb(0, 0, 0));  // black, with white outside it
    const struct {
        const char* name;
        std::int32_t low, high;
        int expectInside, expectOutside;  // 0 paper, 1 ink, 2 checkerboard
    } cases[] = {
        {"both 0", 0, 0, 0, 0},      {"0 and 768", 0, 768, 2, 2}, {"high 766", 0, 766, 2, 2},
        {"low 766", 766, 768, 1, 1}, {"low 768", 768, 768, 1, 1}, {"equal thresholds", 300, 300, 1, 0},
        {"initial", 256, 512, 1, 0},
    };
    // Outside the 50 x 20 black picture every sample is white, with sum 765, so each case shows
    // where sums 0 and 765 fall. With both thresholds at 0, black is not below 0 but is at least
    // 0, so it is paper. A low threshold of 766 puts white below it, so white is ink. With both at
    // 300, black is ink and white is paper.
    for (const auto& c : cases) {
        ConversionOptions options;
        options.thresholdLow = c.low;
        options.thresholdHigh = c.high;
        Doodle doodle;
        convertImageToDoodle(picture.view(), options, doodle, kForm);
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                const int expect = x < 50 && y < 20 ? c.expectInside : c.expectOutside;
                // The checkerboard is taken in doodle coordinates, paper where x + y is even.
                const int value = expect == 2 ? (x + y) % 2 : expect;
                ASSERT_EQ(doodle.at(x, y), value) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(ConversionRule, TheCheckerboardStaysOnTheDoodleGrid) {
    TestPicture picture(1000, 1000, Rgb(128, 128, 128));  // every sample below lands inside
    // Grey sums to 384, which is inside the default band. The pattern must stay fixed to doodle
    // coordinates whatever scale and offsets move the sampled picture pixels.
    for (const float scale : {0.1f, 1.0f, 3.7f}) {
        for (const std::int32_t offset : {0, 1, 13, 50}) {
            ConversionOptions options;
            options.scale = scale;
            options.offsetX = offset;
            options.offsetY = offset + 3;
            EXPECT_EQ(convertImageToDoodle(picture.view(), options, 0, 0), 0);
            EXPECT_EQ(convertImageToDoodle(picture.view(), options, 1, 0), 1);
            EXPECT_EQ(convertImageToDoodle(picture.view(), options, 0, 1), 1);
            EXPECT_EQ(convertImageToDoodle(picture.view(), options, 1, 1), 0);
        }
    }
}

// The test name states the rule: the doodle coordinate plus offset is divided by the scale in
// double precision and truncated toward zero, giving no value when the quotient leaves the 32-bit
// range.
TEST(ConversionRule, SamplesByTruncatingOneDoublePrecisionDivision) {
    // Scale 1: column x samples column x; offset -1 moves the picture right by one.
    std::vector<int> expected(kDoodleWidth);
    for (int x = 0; x < kDoodleWidth; ++x) expected[x] = x < 30 ? x : -1;
    EXPECT_EQ(sampledColumns(1.0f, 0, 30), expected);
    // With offset -1, doodle column x reads picture column x - 1. Column 0 reads -1, which is
    // outside, and column 30 reads 29, the last column.
    for (int x = 0; x < kDoodleWidth; ++x) expected[x] = x >= 1 && x <= 30 ? x - 1 : -1;
    EXPECT_EQ(sampledColumns(1.0f, -1, 30), expected);

    // Scale 10, offset -10: column 0 is outside, 1..19 widen picture column 0.
    for (int x = 0; x < kDoodleWidth; ++x) expected[x] = x == 0 ? -1 : x < 20 ? 0 : (x - 10) / 10;
    EXPECT_EQ(sampledColumns(10.0f, -10, 30), expected);

    // The smallest zoom: the float nearest 0.1 is a little above it, so
    // column x >= 1 samples 10x - 1, not 10x.
    const float smallest = scaleOfZoomPosition(0);
    // Worked: x = 3 divided by a scale slightly over 0.1 is just under 30, which truncates to 29.
    for (const int x : {1, 2, 3, 100, 191}) {
        EXPECT_EQ(sampleCoordinate(x, smallest), 10 * x - 1) << x;
    }
    EXPECT_EQ(sampleCoordinate(0, smallest), 0);
    EXPECT_EQ(sampleCoordinate(-9, 10.0f), 0);  // toward zero, not down
    // INT32_MAX / 0.5 is about 4.29e9, beyond int32, so there is no value. INT32_MIN / 0.999
    // likewise falls below the range. INT32_MIN / 1 fits exactly.
    EXPECT_EQ(sampleCoordinate(std::numeric_limits<std::int32_t>::max(), 0.5f), std::nullopt);
    EXPECT_EQ(sampleCoordinate(std::numeric_limits<std::int32_t>::min(), 0.999f), std::nullopt);
    EXPECT_EQ(sampleCoordinate(std::numeric_limits<std::int32_t>::min(), 1.0f),
              std::numeric_limits<std::int32_t>::min());
}

TEST(ConversionRule, ZoomPositionsGiveTheirScales) {
    // EXPECT_EQ compares floats exactly, so each scale in kZoomCases must be reproduced bit for
    // bit.
    for (const auto& c : testing::kZoomCases) EXPECT_EQ(scaleOfZoomPosition(c.position), c.scale) << c.position;
}

TEST(ConversionRule, AOnePixelPictureColoursOnlyDoodlePixelZero) {
    TestPicture picture(1, 1, Rgb(0, 0, 0));
    Doodle doodle;
    // Default options keep scale 1 and zero offsets, so only doodle pixel (0, 0) samples inside
    // the 1 x 1 picture.
    convertImageToDoodle(picture.view(), ConversionOptions{}, doodle, kForm);
    Doodle expected;
    expected.at(0, 0) = 1;
    EXPECT_EQ(doodle, expected);
}

TEST(ConversionRule, OffsetsAtTheEdgesOf32BitsDoNotOverflow) {
    TestPicture picture(10, 10, Rgb(0, 0, 0));
    ConversionOptions options;
    // Adding either offset to a doodle coordinate in 32 bits would overflow. Every sample must
    // still land outside the 10 x 10 picture.
    options.offsetX = std::numeric_limits<std::int32_t>::max();
    options.offsetY = std::numeric_limits<std::int32_t>::min();
    Doodle doodle;
    convertImageToDoodle(picture.view(), options, doodle, kForm);
    EXPECT_EQ(doodle, Doodle{});  // everything outside, white
}

// The whole-doodle form hoists the divisions out of the loops; it must agree
// with the rule pixel by pixel whatever the options.
TEST(ConversionRule, WholeDoodleEqualsThePixelRuleEverywhere) {
    // The fixed seed keeps the 600 rounds reproducible, so the round number in a failure message
    // identifies its inputs.
    std::mt19937 random(20261216);
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
    for (int round = 0; round < 600; ++round) {
        TestPicture picture(uniform(1, 300), uniform(1, 300));
        for (auto& word : picture.words) word = static_cast<std::uint32_t>(random());

        ConversionOptions options;
        // Low and high are drawn independently, so low may exceed high.
        options.thresholdLow = uniform(0, 768);
        options.thresholdHigh = uniform(0, 768);
        if (round <= 200) {
            // Rounds 0 to 200 step through every zoom position, from the slider's 0 to its end at
            // 200.
            options.scale = scaleOfZoomPosition(round);
        } else if (round % 2 == 0) {
            options.scale = std::uniform_real_distribution<float>(0.01f, 40.0f)(random);
        } else {
            // Clearing bit 31 makes the sign positive. Clearing bit 23 keeps the exponent field
            // even, so it never reaches all ones, which would be infinity or NaN. Subnormals stay
            // possible, and a zero pattern becomes the smallest subnormal so the scale is never 0.
            std::uint32_t bits = static_cast<std::uint32_t>(random()) & 0x7F7FFFFFu;  // any positive finite
            if (bits == 0) bits = 1;
            std::memcpy(&options.scale, &bits, sizeof bits);
        }
        // Every fifth round spreads the offsets over nearly the whole int32 range, so samples fall
        // outside or overflow. The other rounds keep offsets within 400 of the picture.
        const int offsetRange = round % 5 == 0 ? int32Max : 400;
        options.offsetX = uniform(-offsetRange, offsetRange);
        options.offsetY = uniform(-offsetRange, offsetRange);

        if (round % 7 == 3) {
            // Thresholds a caller may hold beyond the sliders' range.
            const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), -1, 0, 765, 766, int32Max};
            options.thresholdLow = extremes[uniform(0, 5)];
            options.thresholdHigh = extremes[uniform(0, 5)];
        }

        Doodle whole;
        convertImageToDoodle(picture.view(), options, whole, kForm);
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                // ASSERT stops at the first mismatch rather than reporting up to one failure per
                // pixel.
                ASSERT_EQ(whole.at(x, y), convertImageToDoodle(picture.view(), options, x, y))
                    << "round " << round << " at " << x << "," << y << " scale " << options.scale;
            }
        }
    }
}

TEST(SampledRegion, IsTheSmallestRectangleOfTheSamples) {
    const std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
    const float smallest = scaleOfZoomPosition(0);
    // ConversionOptions aggregates below read low threshold, high threshold, offsetX, offsetY and
    // scale. PictureRect reads x, y, width and height, and {} is the empty rectangle.
    const struct {
        const char* name;
        int width, height;
        ConversionOptions options;
        PictureRect region;
    } cases[] = {
        {"initial, large picture", 6000, 4000, {}, {0, 0, 192, 64}},
        {"initial, small picture", 50, 20, {}, {0, 0, 50, 20}},
        {"moved right and down", 6000, 4000, {256, 512, -5, -7, 1.0f}, {0, 0, 187, 57}},
        {"at the far corner", 6000, 4000, {256, 512, 5900, 3990, 1.0f}, {5900, 3990, 100, 10}},
        {"the last pixel only", 6000, 4000, {256, 512, 5999, 3999, 1.0f}, {5999, 3999, 1, 1}},
        {"just beyond the right edge", 6000, 4000, {256, 512, 6000, 0, 1.0f}, {}},
        {"just beyond the left edge", 6000, 4000, {256, 512, -192, 0, 1.0f}, {}},
        {"just above", 6000, 4000, {256, 512, 0, -64, 1.0f}, {}},
        {"huge offsets", 6000, 4000, {256, 512, int32Max, -int32Max, 1.0f}, {}},
        {"smallest zoom", 6000, 4000, {256, 512, 0, 0, smallest}, {0, 0, 1910, 630}},
        {"scale 10 widens column 0", 30, 30, {256, 512, -10, -10, 10.0f}, {0, 0, 19, 6}},
        {"scale 10, moved", 6000, 4000, {256, 512, 1005, 99, 10.0f}, {100, 9, 20, 8}},
    };
    // Worked: moved by -5 and -7 at scale 1, doodle columns 0 to 191 read picture columns -5 to
    // 186, so the inside part is columns 0 to 186, width 187. At the smallest zoom, column 191
    // reads 10 * 191 - 1 = 1909, so the width is 1910. At scale 10 with offsets 1005 and 99,
    // columns read 1005 to 1196 divided by 10, which is 100 to 119, and rows read 9 to 16.
    for (const auto& c : cases) {
        EXPECT_EQ(sampledRegion(c.width, c.height, c.options), c.region) << c.name;
    }
}

// A view that holds only the sampled rectangle converts to the same doodle
// as the whole picture, and nothing outside the rectangle matters.
TEST(SampledRegion, AViewOfTheRegionConvertsLikeTheWholePicture) {
    std::mt19937 random(16);
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
    const float oddScales[] = {0.37f, 0.999f, 1.5f, 3.3333333f, 7.0001f, 1e-3f, 250.0f};
    for (int round = 0; round < 400; ++round) {
        TestPicture picture(uniform(1, 400), uniform(1, 300));
        for (auto& word : picture.words) word = static_cast<std::uint32_t>(random());

        ConversionOptions options;
        options.thresholdLow = uniform(0, 500);
        // High is drawn from low upward, so the thresholds are always ordered in this test.
        options.thresholdHigh = uniform(options.thresholdLow, 768);
        switch (round % 4) {
            case 0: options.scale = scaleOfZoomPosition(kZoomPositionMin); break;
            case 1: options.scale = scaleOfZoomPosition(kZoomPositionOne); break;
            case 2: options.scale = scaleOfZoomPosition(kZoomPositionMax); break;
            default: options.scale = oddScales[uniform(0, std::size(oddScales) - 1)]; break;
        }
        // Offsets near the picture's edges, on both sides, and far beyond.
        const auto offset = [&](int size) {
            // size * scale is the offset at which doodle coordinate 0 samples the picture's far
            // edge, so case 1 sits just inside that edge or slightly past it. Case 3 covers almost
            // all of int32.
            const int edge = static_cast<int>(size * options.scale);
            switch (uniform(0, 4)) {
                case 0: return uniform(-250, 250);
                case 1: return edge + uniform(-200, 10);
                case 2: return -uniform(150, 260);
                case 3: return uniform(-int32Max, int32Max);
                default: return 0;
            }
        };
        options.offsetX = offset(picture.width);
        options.offsetY = offset(picture.height);

        Doodle whole;
        convertImageToDoodle(picture.view(), options, whole, kForm);

        const PictureRect region = sampledRegion(picture.width, picture.height, options);
        // Copies the rectangle row by row into a tightly packed buffer, so each row is
        // region.width words of 4 bytes.
        std::vector<std::uint32_t> held;
        for (int y = region.y; y < region.y + region.height; ++y) {
            for (int x = region.x; x < region.x + region.width; ++x) held.push_back(picture.at(x, y));
        }
        // The view keeps the full picture size but points at the held block, with region.x and
        // region.y as the picture position of its first pixel. Any read outside the region would
        // have no data behind it.
        PictureView view{picture.width,
                         picture.height,
                         reinterpret_cast<const std::uint8_t*>(held.data()),
                         static_cast<std::ptrdiff_t>(region.width * 4),
                         region.x,
                         region.y};
        // An empty region gives held no data, so the view carries a null pointer and zero stride
        // and the conversion must read none of it.
        if (region.isEmpty()) view = {picture.width, picture.height, nullptr, 0, 0, 0};
        Doodle fromRegion;
        convertImageToDoodle(view, options, fromRegion, kForm);
        ASSERT_EQ(fromRegion, whole) << "round " << round << " scale " << options.scale << " offsets "
                                     << options.offsetX << "," << options.offsetY;
        // The pixel rule is spot-checked through the same view on every seventh column and every
        // third row.
        for (int x = 0; x < kDoodleWidth; x += 7) {
            for (int y = 0; y < kDoodleHeight; y += 3) {
                ASSERT_EQ(convertImageToDoodle(view, options, x, y), whole.at(x, y)) << "round " << round;
            }
        }

        // Bitwise NOT turns each channel c into 255 - c, altering every pixel outside the region.
        // The doodle must stay equal because none of those pixels is sampled.
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const bool inside =
                    x >= region.x && x < region.x + region.width && y >= region.y && y < region.y + region.height;
                if (!inside) picture.at(x, y) = ~picture.at(x, y);
            }
        }
        Doodle changedOutside;
        convertImageToDoodle(picture.view(), options, changedOutside, kForm);
        ASSERT_EQ(changedOutside, whole) << "round " << round;
    }
}

}  // namespace
}  // namespace varnel
