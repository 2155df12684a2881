/*
 * Tests the doodle drawing tools: the line rule, rectangles, ellipses, 4-connected flood fill,
 * flips, inversion, clearing, wrapping shifts, masks and rectangle clipping. Lines are checked
 * against referenceLine, which rounds each step independently, and a drawn line must equal those
 * points with the off-doodle ones dropped. Shapes are compared as sets of ink coordinates or as
 * pictures made of '#' and '.'. Many cases put corners, areas or offsets partly or wholly off the
 * doodle, or at the int limits, to show that only pixels on the doodle change and nothing
 * overflows. Any non-zero colour draws ink stored as 1, and colour 0 draws paper.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "draw/DoodleDrawing.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {

// Defined in namespace varnel so GoogleTest finds it by argument-dependent lookup and prints
// points as (x,y) in failure messages.
std::ostream& operator<<(std::ostream& out, const DoodlePoint& p) { return out << '(' << p.x << ',' << p.y << ')'; }

namespace {

using Points = std::vector<DoodlePoint>;

// The line rule worked out another way: in double precision, which is exact
// here, a tie (k + 1/2 exactly) being representable and every other value
// lying at least 1/(2n) away from one.
Points referenceLine(DoodlePoint from, DoodlePoint to) {
    // n = max(|dx|, |dy|) steps give n + 1 points, one per step along the longer axis. Worked: (0,
    // 0) to (-1, 2) has n = 2. Step 1 gives x = floor(-0.5 + 0.5) = 0 and y = 1, so the point is
    // (0, 1): ties round toward positive infinity.
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const int n = std::max(std::abs(dx), std::abs(dy));
    // Coincident ends give just the one point and avoid a division by zero.
    if (n == 0) return {from};
    Points points;
    for (int i = 0; i <= n; ++i) {
        const double x = std::floor(static_cast<double>(i) * dx / n + 0.5);
        const double y = std::floor(static_cast<double>(i) * dy / n + 0.5);
        points.push_back({from.x + static_cast<int>(x), from.y + static_cast<int>(y)});
    }
    return points;
}

bool onDoodle(DoodlePoint p) { return p.x >= 0 && p.y >= 0 && p.x < kDoodleWidth && p.y < kDoodleHeight; }

// Drops points off the doodle, as drawLine is expected to do with the parts of a line that leave
// it.
Doodle withPoints(const Points& points) {
    Doodle doodle;
    for (const DoodlePoint p : points) {
        if (onDoodle(p)) doodle.at(p.x, p.y) = 1;
    }
    return doodle;
}

std::set<std::pair<int, int>> inkOf(const Doodle& doodle) {
    // An ordered set makes comparisons and failure output independent of drawing order.
    std::set<std::pair<int, int>> ink;
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            if (doodle.isInk(x, y)) ink.insert({x, y});
        }
    }
    return ink;
}

int inkCount(const Doodle& doodle) { return static_cast<int>(inkOf(doodle).size()); }

// Rows of '#' (ink) and '.' (paper) from (0, 0).
std::string Picture(const Doodle& doodle, int width, int height) {
    // The width and height given may exceed a shape, so trailing '.' columns and rows show that
    // nothing was drawn past it.
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) rows += doodle.isInk(x, y) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

TEST(LineRule, KnownLinesInEveryOctant) {
    const struct {
        DoodlePoint from;
        DoodlePoint to;
        Points points;
    } cases[] = {
        {{3, 3}, {3, 3}, {{3, 3}}},  // n = 0
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{0, 0}, {2, 5}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {{0, 0}, {-5, 2}, {{0, 0}, {-1, 0}, {-2, 1}, {-3, 1}, {-4, 2}, {-5, 2}}},
        {{0, 0}, {-2, 5}, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}, {-2, 4}, {-2, 5}}},
        {{0, 0}, {-5, -2}, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}, {-4, -2}, {-5, -2}}},
        {{0, 0}, {-2, -5}, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}, {-2, -4}, {-2, -5}}},
        {{0, 0}, {5, -2}, {{0, 0}, {1, 0}, {2, -1}, {3, -1}, {4, -2}, {5, -2}}},
        {{0, 0}, {2, -7}, {{0, 0}, {0, -1}, {1, -2}, {1, -3}, {1, -4}, {1, -5}, {2, -6}, {2, -7}}},
        // A half rounds up, so a line and its reverse differ: where the drag
        // began matters.
        {{0, 0}, {1, 2}, {{0, 0}, {1, 1}, {1, 2}}},
        {{1, 2}, {0, 0}, {{1, 2}, {1, 1}, {0, 0}}},
        {{0, 0}, {-1, 2}, {{0, 0}, {0, 1}, {-1, 2}}},
        {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {{7, 1}, {3, 1}, {{7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linePoints(c.from, c.to), c.points) << c.from << " to " << c.to;
    }
}

TEST(LineRule, AgreesWithTheRuleWorkedOutAnotherWay) {
    for (const DoodlePoint from : {DoodlePoint{0, 0}, DoodlePoint{5, -3}}) {
        // Every end within 20 of two starts, one of them off the doodle, covers all octants. The
        // fixed lines add doodle-wide diagonals and ends far off the doodle.
        for (int x = -20; x <= 20; ++x) {
            for (int y = -20; y <= 20; ++y) {
                const DoodlePoint to{from.x + x, from.y + y};
                ASSERT_EQ(linePoints(from, to), referenceLine(from, to)) << from << " to " << to;
            }
        }
    }
    for (const auto& [from, to] :
         {std::pair{DoodlePoint{0, 0}, DoodlePoint{191, 63}}, std::pair{DoodlePoint{191, 0}, DoodlePoint{0, 63}},
          std::pair{DoodlePoint{-3000, 17}, DoodlePoint{4000, 40}},
          std::pair{DoodlePoint{100, -99999}, DoodlePoint{101, 99999}}}) {
        EXPECT_EQ(linePoints(from, to), referenceLine(from, to)) << from << " to " << to;
    }
}

TEST(LineRule, DrawingPutsDownTheLinesPointsThatLieOnTheDoodle) {
    const std::pair<DoodlePoint, DoodlePoint> lines[] = {
        {{0, 0}, {191, 63}},     {{191, 63}, {0, 0}},       {{-50, -20}, {250, 90}}, {{-10, 30}, {300, 31}},
        {{95, -500}, {96, 500}}, {{-3000, 17}, {4000, 40}}, {{200, 0}, {300, 63}},   {{-1, -1}, {-1, -1}},
        {{191, 63}, {191, 63}},  {{190, 70}, {-5, -6}},     {{0, 64}, {191, 64}},    {{-100000, 3}, {100000, 60}},
    };
    for (const auto& [from, to] : lines) {
        Doodle drawn;
        drawLine(drawn, from, to, 1);
        // Includes lines that only cross the doodle, single points off it and the row just below
        // it, y = 64.
        EXPECT_EQ(drawn, withPoints(referenceLine(from, to))) << from << " to " << to;
    }
}

TEST(LineRule, FarawayPointsNeitherHangNorWrap) {
    Doodle doodle;
    // Here dx is 2^32 - 1, beyond int, so referenceLine cannot be used. drawLine must neither step
    // through every point nor let the difference wrap. Near x = 0 the line lies halfway between
    // rows 0 and 63, so on row 31 or 32.
    drawLine(doodle, {INT_MIN, 0}, {INT_MAX, 63}, 1);
    // Each column crossed once, about halfway down.
    EXPECT_EQ(inkCount(doodle), kDoodleWidth);
    for (const auto& [x, y] : inkOf(doodle)) EXPECT_TRUE(y == 31 || y == 32) << x << "," << y;

    Doodle none;
    // A vertical line at x = INT_MIN never touches the doodle.
    drawLine(none, {INT_MIN, INT_MIN}, {INT_MIN, INT_MAX}, 1);
    EXPECT_EQ(none, Doodle{});
}

TEST(DoodleDrawing, PaperColourAndAnyInkValue) {
    Doodle doodle;
    drawRectangle(doodle, {0, 0}, {9, 9}, 0xFF, true);  // any non-zero colour is ink, stored as 1
    EXPECT_EQ(doodle.at(5, 5), 1);
    // Colour 0 erases row 5 across the 10 x 10 block, leaving 100 - 10 = 90 ink pixels.
    drawLine(doodle, {0, 5}, {9, 5}, 0);
    EXPECT_EQ(inkCount(doodle), 90);
    EXPECT_FALSE(doodle.isInk(3, 5));
}

TEST(Rectangle, BorderOrFilledBetweenCornersInEitherOrder) {
    Doodle border;
    // Corners given bottom-right first still yield the 5 x 4 border. The extra column and row in
    // the picture show that nothing is drawn beyond it.
    drawRectangle(border, {4, 3}, {0, 0}, 1, false);
    EXPECT_EQ(Picture(border, 6, 5),
              "#####.\n"
              "#...#.\n"
              "#...#.\n"
              "#####.\n"
              "......\n");
    Doodle filled;
    drawRectangle(filled, {0, 3}, {4, 0}, 1, true);
    EXPECT_EQ(inkCount(filled), 20);
    EXPECT_EQ(inkOf(filled), inkOf([] {
                  Doodle d;
                  drawRectangle(d, {0, 0}, {4, 3}, 1, true);
                  return d;
              }()));

    // Thin ones are their one row or column; a border outside is not drawn.
    Doodle thin;
    drawRectangle(thin, {2, 2}, {2, 8}, 1, false);
    EXPECT_EQ(inkCount(thin), 7);
    Doodle clipped;
    // Worked: column 10 rows 0 to 10 and row 10 columns 0 to 10 are on the doodle, giving 11 + 11
    // minus the shared corner = 21.
    drawRectangle(clipped, {-5, -5}, {10, 10}, 1, false);
    EXPECT_EQ(inkCount(clipped), 21);  // only the right and bottom sides lie on the doodle
    Doodle whole;
    // All four sides lie one pixel outside the doodle, so nothing is drawn although the rectangle
    // encloses it.
    drawRectangle(whole, {-1, -1}, {192, 64}, 1, false);
    EXPECT_EQ(whole, Doodle{});
}

TEST(Ellipse, SmallEllipsesAreTheirKnownShapes) {
    const struct {
        DoodlePoint a;
        DoodlePoint b;
        bool filled;
        const char* picture;
    } cases[] = {
        {{0, 0}, {0, 0}, false, "#..\n...\n"},
        {{0, 0}, {2, 0}, false, "###\n...\n"},
        {{0, 0}, {1, 1}, false, "##.\n##.\n...\n"},
        {{0, 0}, {1, 4}, false, "##\n##\n##\n##\n##\n"},
        {{0, 0}, {3, 3}, false, ".##.\n#..#\n#..#\n.##.\n"},
        {{0, 0}, {3, 3}, true, ".##.\n####\n####\n.##.\n"},
        {{0, 0}, {2, 2}, false, ".#.\n#.#\n.#.\n"},
        {{2, 2}, {0, 0}, true, ".#.\n###\n.#.\n"},
        {{0, 0},
         {10, 6},
         false,
         "...#####...\n"
         ".##.....##.\n"
         ".#.......#.\n"
         "#.........#\n"
         ".#.......#.\n"
         ".##.....##.\n"
         "...#####...\n"},
    };
    for (const auto& c : cases) {
        Doodle doodle;
        drawEllipse(doodle, c.a, c.b, 1, c.filled);
        const std::string picture = c.picture;
        // The picture size comes from the expected string: its width runs up to the first newline,
        // and its height is the number of newlines.
        const int width = static_cast<int>(picture.find('\n'));
        const int height = static_cast<int>(std::count(picture.begin(), picture.end(), '\n'));
        EXPECT_EQ(Picture(doodle, width, height), picture) << c.a << " " << c.b;
    }
}

TEST(Ellipse, InscribedSymmetricAndWithoutHoles) {
    for (const auto& [a, b] :
         {std::pair{DoodlePoint{3, 2}, DoodlePoint{60, 40}}, std::pair{DoodlePoint{100, 0}, DoodlePoint{191, 63}},
          std::pair{DoodlePoint{10, 10}, DoodlePoint{17, 50}}, std::pair{DoodlePoint{20, 20}, DoodlePoint{21, 25}}}) {
        // rectBetween gives the inclusive bounding box of the two corners. The filled ellipse must
        // stay inside it and touch all four sides.
        const DoodleRect box = rectBetween(a, b);
        Doodle outline;
        drawEllipse(outline, a, b, 1, false);
        Doodle filled;
        drawEllipse(filled, a, b, 1, true);
        int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
        for (const auto& [x, y] : inkOf(filled)) {
            EXPECT_TRUE(box.contains({x, y})) << x << "," << y;
            // A column x mirrors to x' where x + x' = 2 * box.x + box.width - 1. Rows mirror the
            // same way.
            EXPECT_TRUE(filled.isInk(2 * box.x + box.width - 1 - x, y));   // mirrored left to right
            EXPECT_TRUE(filled.isInk(x, 2 * box.y + box.height - 1 - y));  // and top to bottom
            top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
        }
        EXPECT_EQ(DoodleRect({left, top, right - left + 1, bottom - top + 1}), box);
        // Every row of the filled ellipse is one run, and the outline lies on it.
        for (int y = box.y; y < box.y + box.height; ++y) {
            int runs = 0;
            for (int x = box.x; x < box.x + box.width; ++x) {
                // A run starts where ink follows paper. Exactly one start per row means the filled
                // row has no gaps.
                if (filled.isInk(x, y) && !filled.isInk(x - 1, y)) ++runs;
                EXPECT_TRUE(!outline.isInk(x, y) || filled.isInk(x, y));
            }
            EXPECT_EQ(runs, 1) << "row " << y;
        }
        // Filling the outline from its centre gives the filled ellipse.
        Doodle refilled = outline;
        // This holds only if the outline is closed against a 4-connected fill and the outline plus
        // its interior is exactly the filled ellipse.
        fillRegion(refilled, {box.x + box.width / 2, box.y + box.height / 2}, 1);
        EXPECT_EQ(refilled, filled);
    }
}

TEST(Fill, AClosedShapeKeepsTheFillInside) {
    Doodle doodle;
    drawRectangle(doodle, {10, 10}, {30, 20}, 1, false);
    fillRegion(doodle, {15, 15}, 1);
    // The border from (10, 10) to (30, 20) is 21 x 11, and filling its inside makes all 231 pixels
    // ink.
    EXPECT_EQ(inkCount(doodle), 21 * 11);

    // A diagonal wall stops a 4-connected fill, though its pixels only touch at corners.
    Doodle diagonal;
    drawLine(diagonal, {0, 0}, {63, 63}, 1);
    fillRegion(diagonal, {40, 2}, 1);
    // Worked: the seed lies where x > y. The fill takes everything except the 64 * 63 / 2 = 2016
    // cells with y > x in the first 64 columns, which the diagonal walls off.
    EXPECT_EQ(inkCount(diagonal), static_cast<int>(kDoodlePixelCount) - 64 * 63 / 2);
    EXPECT_FALSE(diagonal.isInk(2, 40));
}

TEST(Fill, AGapLetsTheFillOutAndPaperFillsInk) {
    Doodle doodle;
    drawRectangle(doodle, {10, 10}, {30, 20}, 1, false);
    doodle.at(30, 15) = 0;  // a gap in the right side
    fillRegion(doodle, {15, 15}, 1);
    // Through the gap the fill reaches the whole otherwise empty doodle, so all 192 * 64 pixels
    // become ink.
    EXPECT_EQ(inkCount(doodle), static_cast<int>(kDoodlePixelCount));

    fillRegion(doodle, {0, 0}, 0);
    EXPECT_EQ(doodle, Doodle{});

    Doodle unchanged = testing::testDoodle();
    const Doodle before = unchanged;
    // Seeds just off the doodle, to the left and below it, change nothing.
    fillRegion(unchanged, {-1, 0}, 1);
    fillRegion(unchanged, {0, 64}, 1);
    EXPECT_EQ(unchanged, before);
}

TEST(Fill, TheRegionsOwnColourChangesNothing) {
    Doodle doodle = testing::testDoodle();
    const Doodle before = doodle;
    for (int x = 0; x < kDoodleWidth; x += 7) {
        for (int y = 0; y < kDoodleHeight; y += 5) {
            // Every seventh column and fifth row is tried as a seed, each with the colour it
            // already has.
            fillRegion(doodle, {x, y}, before.isInk(x, y) ? 1 : 0);
        }
    }
    EXPECT_EQ(doodle, before);
}

TEST(WholeDoodle, FlipsMirrorAndInvertAndClearChangeTheirArea) {
    const Doodle source = testing::testDoodle();
    Doodle horizontal = source;
    flipHorizontal(horizontal, kWholeDoodle);
    Doodle vertical = source;
    flipVertical(vertical, kWholeDoodle);
    Doodle inverted = source;
    invertArea(inverted, kWholeDoodle);
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            // 191 - x and 63 - y mirror across the whole doodle.
            ASSERT_EQ(horizontal.isInk(191 - x, y), source.isInk(x, y));
            ASSERT_EQ(vertical.isInk(x, 63 - y), source.isInk(x, y));
            ASSERT_NE(inverted.isInk(x, y), source.isInk(x, y));
        }
    }

    // In an area, only it changes; one partly off the doodle works on the part on it.
    const DoodleRect area{-3, 60, 8, 10};  // columns 0 to 4, rows 60 to 63
    Doodle partly;
    partly.at(0, 60) = 1;
    partly.at(0, 61) = 1;
    partly.at(9, 0) = 1;
    Doodle flipped = partly;
    // The mirror spans the clipped columns 0 to 4, so column 0 goes to column 4, not to column 1
    // as the unclipped -3 to 4 would give. (9, 0) lies outside the area and stays.
    flipHorizontal(flipped, area);
    EXPECT_EQ(inkOf(flipped), (std::set<std::pair<int, int>>{{4, 60}, {4, 61}, {9, 0}}));
    flipVertical(flipped, area);
    EXPECT_EQ(inkOf(flipped), (std::set<std::pair<int, int>>{{4, 63}, {4, 62}, {9, 0}}));
    invertArea(flipped, area);
    // Worked: the area has 5 * 4 = 20 pixels, 2 of them ink, so inverting leaves 18 ink there plus
    // (9, 0).
    EXPECT_EQ(inkCount(flipped), 5 * 4 - 2 + 1);
    clearArea(flipped, area);
    EXPECT_EQ(inkOf(flipped), (std::set<std::pair<int, int>>{{9, 0}}));
}

TEST(WholeDoodle, ShiftsWrapAround) {
    Doodle doodle;
    doodle.at(191, 5) = 1;
    doodle.at(0, 63) = 1;
    Doodle right = doodle;
    // Shifting right by one carries column 191 round to column 0.
    shiftDoodle(right, 1, 0);
    EXPECT_EQ(inkOf(right), (std::set<std::pair<int, int>>{{0, 5}, {1, 63}}));
    Doodle up = doodle;
    shiftDoodle(up, 0, -1);
    EXPECT_EQ(inkOf(up), (std::set<std::pair<int, int>>{{191, 4}, {0, 62}}));

    const Doodle source = testing::testDoodle();
    Doodle there = source;
    // Shifts reduce modulo 192 and 64, so 192 * 3 + 1 acts as 1 and -64 * 5 - 2 acts as -2.
    shiftDoodle(there, 192 * 3 + 1, -64 * 5 - 2);
    Doodle direct = source;
    shiftDoodle(direct, 1, -2);
    EXPECT_EQ(there, direct);
    shiftDoodle(there, -1, 2);
    EXPECT_EQ(there, source);
    // INT_MIN + INT_MAX = -1 in each axis, so the two shifts together move by (-1, -1), and (1, 1)
    // restores the source. This holds only if each shift is reduced without overflow.
    shiftDoodle(there, INT_MIN, INT_MAX);  // no overflow
    shiftDoodle(there, INT_MAX, INT_MIN);  // together, -1 and -1
    shiftDoodle(there, 1, 1);
    EXPECT_EQ(there, source);
}

TEST(Masks, DrawnInkOnlyOrPastedWhole) {
    // 3 x 2: "#.#" over ".#."
    const DoodleMask mask{3, 2, {1, 0, 1, 0, 1, 0}};
    Doodle doodle;
    drawRectangle(doodle, {0, 0}, {191, 63}, 1, true);
    Doodle drawn = doodle;
    // drawMask draws only set bits, here as paper on an all-ink doodle. Its 3 set bits give 3
    // paper pixels, and (2, 1), under the mask's unset (1, 0), stays ink.
    drawMask(drawn, mask, {1, 1}, 0);
    EXPECT_EQ(inkCount(drawn), static_cast<int>(kDoodlePixelCount) - 3);
    EXPECT_FALSE(drawn.isInk(1, 1));
    EXPECT_TRUE(drawn.isInk(2, 1));

    Doodle pasted;
    // pasteArea writes set and unset bits alike. At (190, 63) only the first two bits of the top
    // row land: 1 at (190, 63) and 0 at (191, 63).
    pasteArea(pasted, mask, {190, 63});  // mostly off the doodle
    EXPECT_EQ(inkOf(pasted), (std::set<std::pair<int, int>>{{190, 63}}));
    pasteArea(doodle, mask, {-1, -1});
    EXPECT_EQ(Picture(doodle, 3, 2), "#.#\n###\n");  // only the mask's bottom row lands on the doodle

    Doodle edge;
    // This overload takes raw bits, a width and a height. At (-2, 0) only the set bit at mask (2,
    // 0) lands, on (0, 0).
    drawMask(edge, mask.bits, 3, 2, {-2, 0}, 1);
    EXPECT_EQ(inkOf(edge), (std::set<std::pair<int, int>>{{0, 0}}));
    drawMask(edge, std::span<const std::uint8_t>(mask.bits).first(5), 3, 2, {5, 5}, 1);  // too short: ignored
    EXPECT_EQ(inkCount(edge), 1);
}

TEST(Masks, CopiedAreasRoundTrip) {
    const Doodle source = testing::testDoodle();
    const DoodleRect area{20, 5, 40, 30};
    const DoodleMask copied = copyArea(source, area);
    ASSERT_EQ(copied.width, 40);
    ASSERT_EQ(copied.height, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(copied.isSet(x, y), source.isInk(20 + x, 5 + y));
    }
    // Moved as a selection moves: paper left behind, the pixels put down whole.
    Doodle moved = source;
    // Clearing, then pasting at a place that does not overlap, leaves paper at the source and the
    // copied pixels, set and unset, at the destination.
    clearArea(moved, area);
    pasteArea(moved, copied, {100, 20});
    EXPECT_EQ(copyArea(moved, {100, 20, 40, 30}), copied);
    EXPECT_EQ(copyArea(moved, area), (DoodleMask{40, 30, std::vector<std::uint8_t>(40 * 30, 0)}));

    // Worked: columns 180 to 191 and rows 60 to 63 lie on the doodle, hence 12 x 4. An area wholly
    // off the doodle copies to an empty mask.
    const DoodleMask edge = copyArea(source, {180, 60, 50, 50});  // only the part on the doodle
    EXPECT_EQ(edge.width, 12);
    EXPECT_EQ(edge.height, 4);
    EXPECT_EQ(copyArea(source, {300, 0, 5, 5}), DoodleMask{});
}

TEST(Rects, BetweenCornersAndClipped) {
    // Corners are inclusive and may come in either order: (5, 7) and (2, 3) span columns 2 to 5
    // and rows 3 to 7, which is 4 x 5.
    EXPECT_EQ(rectBetween({5, 7}, {2, 3}), (DoodleRect{2, 3, 4, 5}));
    EXPECT_EQ(rectBetween({5, 7}, {5, 7}), (DoodleRect{5, 7, 1, 1}));
    EXPECT_EQ(clippedToDoodle({-5, -5, 10, 100}), (DoodleRect{0, 0, 5, 64}));
    EXPECT_EQ(clippedToDoodle({190, 10, 10, 0}), DoodleRect{});
    EXPECT_EQ(clippedToDoodle({192, 0, 10, 10}), DoodleRect{});
    // The end INT_MAX + INT_MAX must not overflow. INT_MIN + INT_MAX ends at -1, left of the
    // doodle, so both rectangles clip to empty.
    EXPECT_EQ(clippedToDoodle({INT_MAX, INT_MAX, INT_MAX, INT_MAX}), DoodleRect{});
    EXPECT_EQ(clippedToDoodle({INT_MIN, INT_MIN, INT_MAX, INT_MAX}), DoodleRect{});
    // The full int range spans 2^32 columns, more than int holds, yet the rectangle must not come
    // out empty.
    EXPECT_FALSE(rectBetween({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}).isEmpty());
}

}  // namespace
}  // namespace varnel
