/*
 * Tests how a drawing style changes what the core drawing calls write: patterned fills and
 * strokes, brush footprints and mirror images. Each expectation is built by a second route and
 * compared as a whole doodle, so one stray pixel fails the test. The second route is an ordered
 * halftone of a flat grey, a solid stroke masked by the pattern's takesColourAt, or plain drawMask
 * and pasteArea calls placed by hand. The helpers maskOf and patterned turn text rows into a mask
 * and give a style with a pattern and colour.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "convert/ConversionMethod.hpp"
#include "convert/Halftoning.hpp"
#include "draw/DoodleDrawing.hpp"
#include "draw/DrawPattern.hpp"

namespace varnel {
namespace {

// Width is taken from the first row and height from the row count, so every row should match the
// first and there must be at least one. Bits run row by row from the top: '#' gives 1 and any
// other character 0.
DoodleMask maskOf(std::vector<std::string_view> rows) {
    DoodleMask mask{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
    for (const std::string_view row : rows) {
        for (const char c : row) mask.bits.push_back(c == '#' ? 1 : 0);
    }
    return mask;
}

// Only colour and pattern are set, so brush, shape and mirror keep the defaults of DrawStyle. The
// tests use colour 1 for ink and 0 for paper.
DrawStyle patterned(int pattern, std::uint8_t colour = 1) {
    DrawStyle style;
    style.colour = colour;
    style.pattern = pattern;
    return style;
}

// For each tone, filling the blank doodle from (5, 5) with the pattern must give exactly the
// pixels that ordered halftoning of an even grey gives, and it must pick the same pixels when
// drawn in paper.
TEST(DrawPattern, TonesAreTheOrderedConversionOfAFlatGrey) {
    //   id, share of ink
    const std::pair<const char*, float> tones[] = {
        {"solid", 1.0f}, {"7/8", 0.875f}, {"3/4", 0.75f}, {"1/2", 0.5f}, {"1/4", 0.25f}, {"1/8", 0.125f},
    };
    for (const auto& [id, share] : tones) {
        SCOPED_TRACE(id);
        const std::optional<int> pattern = drawPatternNamed(id);
        ASSERT_TRUE(pattern);
        Doodle drawn;
        fillRegion(drawn, {5, 5}, patterned(*pattern));
        Tones grey;
        // The grey here is the share of paper, so "solid" asks for 0.0 and "1/4" for 0.75.
        grey.fill(1.0f - share);
        Doodle converted;
        halftone(ConversionMethod::Ordered, grey, converted);
        EXPECT_EQ(drawn, converted);
        // Drawn in paper over ink, the same pixels take the colour.
        Doodle inverse;
        // The doodle becomes all ink and the paper-coloured fill clears the pattern's pixels.
        // Inverting back turns just those pixels into ink, and this must equal the halftone too.
        invertArea(inverse, kWholeDoodle);
        fillRegion(inverse, {5, 5}, patterned(*pattern, 0));
        invertArea(inverse, kWholeDoodle);
        EXPECT_EQ(inverse, converted);
    }
}

// Checks the table against the face's order, the index drawPatternNamed gives, names that are not
// empty, an unknown id, out-of-range indices, and that no two patterns draw alike.
TEST(DrawPattern, TableInTheFacesOrderWithNamesAndSolidFirst) {
    const char* ids[] = {"solid", "7/8", "3/4", "1/2", "1/4", "1/8", "checker", "hlines", "vlines"};
    // Nine ids give nine entries and 36 pairs in the loop below.
    ASSERT_EQ(std::size(kDrawPatterns), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_STREQ(kDrawPatterns[i].id, ids[i]);
        EXPECT_EQ(drawPatternNamed(ids[i]), static_cast<int>(i));
        EXPECT_NE(std::string_view(kDrawPatterns[i].name), "");
    }
    EXPECT_FALSE(drawPatternNamed("2/3"));
    // Both a negative index and one past the end must return the solid entry itself, compared by
    // address rather than by value.
    EXPECT_EQ(&drawPattern(-1), &kDrawPatterns[kSolidPattern]);
    EXPECT_EQ(&drawPattern(99), &kDrawPatterns[kSolidPattern]);
    // No two patterns alike.
    for (std::size_t a = 0; a < std::size(kDrawPatterns); ++a) {
        for (std::size_t b = a + 1; b < std::size(kDrawPatterns); ++b) {
            Doodle first;
            Doodle second;
            // A fill from (0, 0) on a blank doodle covers every pixel, so the two doodles differ
            // only through their patterns.
            fillRegion(first, {0, 0}, patterned(static_cast<int>(a)));
            fillRegion(second, {0, 0}, patterned(static_cast<int>(b)));
            EXPECT_NE(first, second) << kDrawPatterns[a].id << ' ' << kDrawPatterns[b].id;
        }
    }
}

// Strokes that meet or cross: wherever any of them went, the pixel is the
// pattern's, as if one stroke had covered it all.
TEST(DrawPattern, StrokesJoinWithoutASeam) {
    using Stroke = std::function<void(Doodle&, const DrawStyle&)>;
    // The first two lines meet at x 90 and 91, the filled rectangle overlaps both, and the ellipse
    // outline crosses the rectangle and the second line.
    const std::vector<Stroke> strokes{
        [](Doodle& d, const DrawStyle& s) {
            drawLine(d, {3, 3}, {90, 40}, s);
        },
        [](Doodle& d, const DrawStyle& s) {
            drawLine(d, {91, 40}, {150, 7}, s);
        },
        [](Doodle& d, const DrawStyle& s) {
            drawRectangle(d, {60, 20}, {120, 62}, s, true);
        },
        [](Doodle& d, const DrawStyle& s) {
            drawEllipse(d, {100, 0}, {191, 50}, s, false);
        },
    };
    // Runs every pattern with both brush shapes. Each stroke is also drawn solid on a second
    // doodle to record where the brush went.
    for (std::size_t i = 0; i < std::size(kDrawPatterns); ++i) {
        SCOPED_TRACE(kDrawPatterns[i].id);
        for (const BrushShape shape : {BrushShape::Square, BrushShape::Round}) {
            DrawStyle style = patterned(static_cast<int>(i));
            style.brushSize = 5;
            style.brushShape = shape;
            // Same brush, shape and colour; only the pattern differs, so covered marks exactly the
            // pixels the patterned strokes reached.
            DrawStyle solid = style;
            solid.pattern = kSolidPattern;
            Doodle drawn;
            Doodle covered;
            for (const Stroke& stroke : strokes) {
                stroke(drawn, style);
                stroke(covered, solid);
            }
            Doodle expected;
            // The pattern is tested at the pixel's own doodle coordinates, so the pattern's grid
            // is the doodle's and not shifted to each stroke's start.
            for (int x = 0; x < kDoodleWidth; ++x) {
                for (int y = 0; y < kDoodleHeight; ++y) {
                    expected.at(x, y) = covered.isInk(x, y) && kDrawPatterns[i].takesColourAt(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(drawn, expected);
        }
    }
}

// A size-4 paper stroke of "hlines" on an all-ink doodle must write ink as well as paper across
// its footprint.
TEST(DrawPattern, PatternedStrokesAreOpaque) {
    Doodle doodle;
    invertArea(doodle, kWholeDoodle);
    DrawStyle style = patterned(*drawPatternNamed("hlines"), 0);
    style.brushSize = 4;
    // A line from a point to itself stamps the brush once. By brushBox the footprint is x and y 9
    // to 12, so the 6 x 6 window from (8, 8) keeps an ink border around it.
    drawLine(doodle, {10, 10}, {10, 10}, style);
    // Paper on the even rows of the brush, ink kept on the odd ones.
    EXPECT_EQ(copyArea(doodle, {8, 8, 6, 6}), maskOf({"######", "######", "#....#", "######", "#....#", "######"}));
}

// Each case gives the brush mask, its box and one stamp on the doodle, which must agree. Size 0 is
// taken as 1.
TEST(Brush, FootprintsOfEachShape) {
    struct Case {
        int size;
        BrushShape shape;
        std::vector<std::string_view> rows;
    };
    const Case cases[] = {
        {1, BrushShape::Round, {"#"}},
        {2, BrushShape::Round, {"##", "##"}},
        {3, BrushShape::Square, {"###", "###", "###"}},
        {3, BrushShape::Round, {".#.", "###", ".#."}},
        {4, BrushShape::Round, {".##.", "####", "####", ".##."}},
        {0, BrushShape::Square, {"#"}},  // brought into range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(brushMask(c.size, c.shape), maskOf(c.rows));
        // The pointer at the middle, or left of and above it.
        const int size = static_cast<int>(c.rows.size());
        // The box side comes from the expected rows, not from c.size, so size 0 gets a 1-wide box.
        // For size 4 at (50, 30) the box starts at 50 - 3 / 2 = 49, which puts the pointer left of
        // and above the middle.
        EXPECT_EQ(brushBox({50, 30}, c.size), (DoodleRect{50 - (size - 1) / 2, 30 - (size - 1) / 2, size, size}));
        DrawStyle style;
        style.brushSize = c.size;
        style.brushShape = c.shape;
        Doodle doodle;
        drawLine(doodle, {50, 30}, {50, 30}, style);
        EXPECT_EQ(copyArea(doodle, brushBox({50, 30}, c.size)), maskOf(c.rows));
    }
    // Largest round: symmetric, corners cut, full across the middle.
    const DoodleMask round = brushMask(kLargestBrush, BrushShape::Round);
    // The mirror checks use the mask helper, so they assume mirroredMask flips only when its flag
    // is set.
    EXPECT_EQ(round, mirroredMask(round, true, false));
    EXPECT_EQ(round, mirroredMask(round, false, true));
    EXPECT_FALSE(round.isSet(0, 0));
    EXPECT_TRUE(round.isSet(0, 3) && round.isSet(0, 4));
    // A size of 99 is brought down to kLargestBrush.
    EXPECT_EQ(brushMask(99, BrushShape::Square).width, kLargestBrush);
}

// A size-3 brush centred one pixel outside the doodle still inks the edge column or row it
// overlaps.
TEST(Brush, ReachesInFromJustOffTheDoodle) {
    DrawStyle style;
    style.brushSize = 3;
    Doodle doodle;
    // The brush centred on x = -1 covers x 0, and the line from y -1 to 70 covers every row, 0 to
    // 63.
    drawLine(doodle, {-1, -1}, {-1, 70}, style);
    // The rectangle's near edge at x 192 lies just past the last column, 191, and only its brush's
    // left pixel reaches column 191. The rows covered run from 10 - 1 to 20 + 1.
    drawRectangle(doodle, {200, 10}, {192, 20}, style, false);
    Doodle expected;
    // This overload takes a bare colour in place of a style, so it draws one pixel wide.
    drawRectangle(expected, {0, 0}, {0, 63}, 1, true);
    drawRectangle(expected, {191, 9}, {191, 21}, 1, true);
    EXPECT_EQ(doodle, expected);
}

// Mirrored points come in the order: the point, its left-right image, its top-bottom image, then
// both. With the lines in the middle, x maps to 191 - x and y to 63 - y.
TEST(Mirror, PointsMasksAndShapes) {
    const DrawMirror middle{true, true};
    EXPECT_EQ(mirroredPoints(middle, {0, 1}), (std::vector<DoodlePoint>{{0, 1}, {191, 1}, {0, 62}, {191, 62}}));
    // A line placed between pixels 49 and 50, and one through pixel 10.
    const DrawMirror placed{true, true, 100, 21};
    // x2 = 100 maps x to 99 - x, so 40 goes to 59 and pixels 49 and 50 swap. y2 = 21 maps y to 20
    // - y, so 3 goes to 17 and pixel 10 stays put.
    EXPECT_EQ(mirroredPoints(placed, {40, 3}), (std::vector<DoodlePoint>{{40, 3}, {59, 3}, {40, 17}, {59, 17}}));
    EXPECT_EQ(mirroredPoints(DrawMirror{}, {4, 5}), (std::vector<DoodlePoint>{{4, 5}}));

    const DoodleMask corner = maskOf({"##.", "#.."});
    EXPECT_EQ(mirroredMask(corner, true, false), maskOf({".##", "..#"}));
    EXPECT_EQ(mirroredMask(corner, false, true), maskOf({"#..", "##."}));
    Doodle drawn;
    // Drawing with mirrors equals four plain draws. The 3 x 2 mask at (1, 2) lands flipped at x
    // 191 - 3 = 188 and y 63 - 3 = 60.
    drawMask(drawn, corner, {1, 2}, 1, middle);
    Doodle expected;
    drawMask(expected, corner, {1, 2}, 1);
    drawMask(expected, maskOf({".##", "..#"}), {188, 2}, 1);
    drawMask(expected, maskOf({"#..", "##."}), {1, 60}, 1);
    drawMask(expected, maskOf({"..#", ".##"}), {188, 60}, 1);
    EXPECT_EQ(drawn, expected);
    // Pasting writes paper as well as ink, so each 3 x 2 area on the all-ink doodle becomes the
    // mask exactly.
    Doodle pasted;
    invertArea(pasted, kWholeDoodle);
    // Inverting the whole expected doodle, then each of the four boxes again, leaves the masks as
    // ink on paper inside the boxes and ink everywhere else.
    pasteArea(pasted, corner, {1, 2}, middle);
    invertArea(expected, kWholeDoodle);
    invertArea(expected, {1, 2, 3, 2});
    invertArea(expected, {188, 2, 3, 2});
    invertArea(expected, {1, 60, 3, 2});
    invertArea(expected, {188, 60, 3, 2});
    EXPECT_EQ(pasted, expected);

    // A patterned mirror image keeps to the doodle's own grid.
    DrawStyle style = patterned(*drawPatternNamed("1/2"));
    // The brush covers x 9 to 31, so its left-right image spans 191 - 31 = 160 to 182: the 23
    // columns compared at the end.
    style.mirror = {true, false};
    style.brushSize = 4;
    Doodle shaded;
    drawLine(shaded, {10, 10}, {30, 10}, style);
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            if (shaded.isInk(x, y)) {
                // kDrawPatterns[3] is "1/2" by the table order, and every inked pixel, the
                // mirrored ones too, must be one of its own pixels.
                EXPECT_TRUE(kDrawPatterns[3].takesColourAt(x, y)) << x << ',' << y;
            }
        }
    }
    // The mirror image must have drawn something, so the pattern check above is not passed by an
    // empty right side.
    EXPECT_NE(copyArea(shaded, {160, 8, 23, 6}), copyArea(Doodle{}, {160, 8, 23, 6}));
}

// A mirrored patterned fill must give the same picture as filling each box once by itself.
TEST(Mirror, FillFindsEveryRegionBeforeFillingAny) {
    // Two boxes, one each side of the middle; the right one's mirror seed
    // lands in the left one.
    Doodle start;
    drawRectangle(start, {10, 10}, {30, 30}, 1, false);
    drawRectangle(start, {161, 10}, {181, 30}, 1, false);
    DrawStyle style = patterned(*drawPatternNamed("1/2"));
    style.mirror.leftRight = true;
    Doodle filled = start;
    fillRegion(filled, {20, 20}, style);
    Doodle expected = start;
    // Pattern 3 is "1/2", the pattern the mirrored fill used.
    fillRegion(expected, {20, 20}, patterned(3));
    fillRegion(expected, {171, 20}, patterned(3));
    EXPECT_EQ(filled, expected);
}

}  // namespace
}  // namespace varnel
