#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "draw/PixelFont.hpp"

namespace varnel {
namespace {

// A mask drawn as rows of '#' (ink) and '.' (paper).
std::vector<std::string> picture(const DoodleMask& mask) {
    std::vector<std::string> rows;
    for (int y = 0; y < mask.height; ++y) {
        std::string row;
        for (int x = 0; x < mask.width; ++x) row += mask.isSet(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

DoodleMask render(std::string_view text, int size, int reach = INT_MAX) { return renderPixelText(text, size, reach); }

// Glyphs as their fonts draw them: misc-fixed 5x8, efont's 12 pixels and
// GNU Unifont (unifont.hex: 0041 0000000018242442427E424242420000 and 5C0F).
struct GlyphCase {
    std::string_view text;
    int size;
    std::vector<std::string> rows;
};
const GlyphCase kGlyphs[] = {
    {"L", 8, {".....", "#....", "#....", "#....", "#....", "#....", "####.", "....."}},
    {"9", 8, {".....", ".##..", "#..#.", "#..#.", ".###.", "...#.", ".##..", "....."}},
    {"A",
     12,
     {"......", "......", "......", "..###.", ".#...#", ".#...#", ".#####", ".#...#", ".#...#", ".#...#", "......",
      "......"}},
    {"小",
     12,
     {".....#......", ".....#......", ".....#......", ".....#.#....", "..#..#..#...", "..#..#...#..", ".#...#...#..",
      ".#...#....#.", "#....#....#.", ".....#......", ".....#......", "....##......"}},
    {"智",
     12,
     {".#..........", ".####.#####.", "#..#..#...#.", ".######...#.", "...#..#...#.", "..#.#.#####.", ".#...#......",
      "#.#######...", "..#.....#...", "..#######...", "..#.....#...", "..#######..."}},
    {"A",
     16,
     {"........", "........", "........", "........", "...##...", "..#..#..", "..#..#..", ".#....#.", ".#....#.",
      ".######.", ".#....#.", ".#....#.", ".#....#.", ".#....#.", "........", "........"}},
    {"小",
     16,
     {".......#........", ".......#........", ".......#........", ".......#........", ".......#........",
      "...#...#...#....", "...#...#....#...", "...#...#.....#..", "..#....#.....#..", "..#....#......#.",
      ".#.....#......#.", "#......#......#.", ".......#........", ".......#........", ".....#.#........",
      "......#........."}},
};

TEST(PixelFontTest, drawsEachGlyphAsItsFontDoes) {
    for (const GlyphCase& c : kGlyphs) {
        EXPECT_EQ(picture(render(c.text, c.size)), c.rows) << c.text << " at " << c.size;
    }
}

TEST(PixelFontTest, smallLatinTextReadsAsWritten) {
    // misc-fixed 5x8's glyphs side by side: "Lu.99" must not come out.
    const std::vector<std::vector<std::string>> glyphs = {
        {".....", "#....", "#....", "#....", "#....", "#....", "####.", "....."},  // L
        {".....", ".....", ".....", ".#.#.", ".#.#.", ".#.#.", "..#..", "....."},  // v
        {".....", ".....", ".....", ".....", ".....", "..#..", ".###.", "..#.."},  // .
        {".....", ".##..", "#..#.", "#..#.", ".###.", "...#.", ".##..", "....."},  // 9
    };
    std::vector<std::string> expected(8);
    for (const std::size_t glyph : {0, 1, 2, 3, 3}) {
        for (std::size_t y = 0; y < expected.size(); ++y) expected[y] += glyphs[glyph][y];
    }
    EXPECT_EQ(picture(render("Lv.99", 8)), expected);
    EXPECT_NE(render("Lv", 8), render("Lu", 8));
    // Bold: every pixel once more, one to the right.
    EXPECT_EQ(picture(renderPixelText("L", 8, INT_MAX, true)),
              (std::vector<std::string>{".....", "##...", "##...", "##...", "##...", "##...", "#####", "....."}));
}

TEST(PixelFontTest, linesOfGlyphsShareOneBaseline) {
    for (const int size : kPixelFontSizes) {
        const DoodleMask small = render("Lv", size);
        const DoodleMask chinese = render("小智", size);
        const DoodleMask mixed = render("小智Lv", size);
        ASSERT_EQ(mixed.width, chinese.width + small.width) << size;
        // The line is as tall as its tallest glyphs; Latin at 8 pixels sits
        // on the baseline of the 12-pixel Chinese beside it.
        EXPECT_EQ(mixed.height, size == 8 ? 12 : size) << size;
        EXPECT_EQ(small.height, size) << size;
        const int drop = mixed.height - small.height - (size == 8 ? 1 : 0);
        for (int y = 0; y < mixed.height; ++y) {
            for (int x = 0; x < mixed.width; ++x) {
                const bool expected = x < chinese.width ? chinese.isSet(x, y)
                                                        : y - drop >= 0 && y - drop < small.height &&
                                                              small.isSet(x - chinese.width, y - drop);
                ASSERT_EQ(mixed.isSet(x, y), expected) << size << " at " << x << ',' << y;
            }
        }
    }
}

TEST(PixelFontTest, leavesOutWhatTakesNoRoomAndBoxesWhatItLacks) {
    const int space = render(" ", 12).width;
    EXPECT_EQ(render("a\nb", 12), render("a b", 12));
    EXPECT_EQ(render("a\tb", 12), render("a b", 12));
    // Zero-width space, a combining mark, a variation selector, a control.
    EXPECT_EQ(render("a\u200Bb\u0301\uFE0F\x01", 12), render("ab", 12));
    EXPECT_EQ(render("", 12), DoodleMask{});
    EXPECT_EQ(render("\u200B", 12).width, 0);

    // A character the font lacks (a Gothic letter) is written as a box;
    // bytes that are not UTF-8 as the replacement character, one for each
    // malformed or cut sequence.
    const DoodleMask box = render("\U00010330", 12);
    EXPECT_EQ(box.width, space);
    EXPECT_EQ(picture(box), (std::vector<std::string>{"......", "#####.", "#...#.", "#...#.", "#...#.", "#...#.",
                                                      "#...#.", "#...#.", "#...#.", "#####.", "......", "......"}));
    struct BadCase {
        std::string_view bytes;
        std::string_view read;
    };
    for (const BadCase& bad : {BadCase{"\xFF", "\uFFFD"},
                               {"\xC3", "\uFFFD"},
                               {"\xE5\xB0", "\uFFFD"},
                               {"\xE5\xB0x", "\uFFFDx"},
                               {"\xC0\xAF", "\uFFFD"},
                               {"\xED\xA0\x80", "\uFFFD"},
                               {"\xF4\x90\x80\x80", "\uFFFD"},
                               {"\x80\x80", "\uFFFD\uFFFD"}}) {
        EXPECT_EQ(render(bad.bytes, 12), render(bad.read, 12)) << bad.bytes.size();
    }
    EXPECT_NE(render("\uFFFD", 12), DoodleMask{});
}

TEST(PixelFontTest, cutsTheLineWhereItCanNoLongerBeSeen) {
    const std::string line = "小智 Lv.99 涂鸦";
    for (const int size : kPixelFontSizes) {
        const DoodleMask whole = render(line, size);
        for (const int reach : {-5, 0, 1, 7, 13, 40, whole.width - 1, whole.width, whole.width + 10}) {
            const DoodleMask seen = render(line, size, reach);
            ASSERT_EQ(seen.width, std::clamp(reach, 0, whole.width)) << size << ' ' << reach;
            ASSERT_EQ(seen.height, whole.height);
            for (int y = 0; y < seen.height; ++y) {
                for (int x = 0; x < seen.width; ++x) ASSERT_EQ(seen.isSet(x, y), whole.isSet(x, y));
            }
        }
    }
    // A text of any length gives a mask no wider than what can be seen, and
    // one of Chinese beyond the reach still sets the line's height.
    std::string longText(130000, 'W');
    EXPECT_EQ(render(longText, 16, 192).bits.size(), 192u * 16u);
    longText += "小";
    EXPECT_EQ(render(longText, 8, 192).height, 12);
}

TEST(PixelFontTest, refusesOtherSizesAndMalformedTables) {
    for (const int size : {0, 7, 9, 11, 13, 64}) {
        EXPECT_FALSE(isPixelFontSize(size));
        EXPECT_THROW(render("a", size), std::invalid_argument) << size;
    }
    for (const int size : kPixelFontSizes) EXPECT_TRUE(isPixelFontSize(size));

    // A small table of the right form: three faces, each of one narrow
    // glyph of one row of one pixel, for 'a'.
    std::vector<std::uint8_t> table = {'V', 'P', 'F', '1', 3, 0};
    for (int face = 0; face < 3; ++face) table.insert(table.end(), {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    for (int face = 0; face < 3; ++face) table.insert(table.end(), {'a', 0, 0x80});
    EXPECT_EQ(picture(PixelFont(table).render("ab", 16)), (std::vector<std::string>{"#."}));
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bad = table;
        bad[at] = value;
        return bad;
    };
    std::vector<std::uint8_t> longer = table;
    longer.push_back(0);
    const std::vector<std::vector<std::uint8_t>> malformed = {
        {},
        changed(0, 'X'),                                            // not the mark
        changed(4, 2),                                              // two faces
        changed(6 + 4, 2),                                          // two glyphs, one given
        changed(6 + 1, 2),                                          // ascent below the baseline's row
        changed(6 + 2, 0),                                          // no width
        std::vector<std::uint8_t>(table.begin(), table.end() - 1),  // cut short
        longer,
    };
    for (const std::vector<std::uint8_t>& bad : malformed) EXPECT_THROW(PixelFont{bad}, PixelFontError);
}

}  // namespace
}  // namespace varnel
