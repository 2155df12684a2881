#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "doodle/Doodle.hpp"

namespace varnel {

// Drawing on the doodle, shared by the editor window, varnel-cli and the
// tests, so that all of them put exactly the same pixels down. A colour is 1
// for ink and 0 for paper. Points may lie outside the doodle: whatever falls
// outside is simply not drawn.

struct DoodlePoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const DoodlePoint&, const DoodlePoint&) = default;
};

// x and y of the top left pixel, then the size in pixels; an empty rectangle
// (width or height 0 or less) holds no pixel.
struct DoodleRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(DoodlePoint p) const {
        // In 64 bits: a point and a corner far apart cannot wrap round.
        return p.x >= x && p.y >= y && std::int64_t{p.x} - x < width && std::int64_t{p.y} - y < height;
    }

    friend bool operator==(const DoodleRect&, const DoodleRect&) = default;
};

inline constexpr DoodleRect kWholeDoodle{0, 0, kDoodleWidth, kDoodleHeight};

// A small picture of pixels, row by row, width * height bytes: non-zero is
// set (ink), 0 is not set (paper). Text, copied areas and pasted pictures
// travel as masks.
struct DoodleMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;

    bool isSet(int x, int y) const {
        return bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] != 0;
    }

    friend bool operator==(const DoodleMask&, const DoodleMask&) = default;
};

// The mirrors a tool draws in beside the pointer: about a vertical line
// (left-right) and a horizontal one (top-bottom), placed in half pixels, so
// that x mirrors to x2 - 1 - x. Both at once also give the copy through the
// crossing. By default the lines run through the doodle's middle.
struct DrawMirror {
    bool leftRight = false;
    bool topBottom = false;
    int x2 = kDoodleWidth;
    int y2 = kDoodleHeight;

    friend bool operator==(const DrawMirror&, const DrawMirror&) = default;
};

enum class BrushShape { Square, Round };
inline constexpr int kSmallestBrush = 1;
inline constexpr int kLargestBrush = 8;

// How a tool puts its pixels down: the brush stamped on every pixel of the
// shape, the pattern (kDrawPatterns) in what it covers, the mirrored copies.
// The default is the plain one-pixel solid stroke.
struct DrawStyle {
    std::uint8_t colour = 1;
    int brushSize = kSmallestBrush;  // brought within kSmallestBrush ... kLargestBrush
    BrushShape brushShape = BrushShape::Square;
    int pattern = 0;
    DrawMirror mirror;

    friend bool operator==(const DrawStyle&, const DrawStyle&) = default;
};

// The brush's box with the pointer at `at`: for an even size the pointer is
// the pixel left of and above the middle.
DoodleRect brushBox(DoodlePoint at, int size);
// The brush's pixels in its box: all of them for a square, the filled
// ellipse of the box for a round one.
DoodleMask brushMask(int size, BrushShape shape);
// Where the mirrors take a point (the point itself first), 1, 2 or 4 of them.
std::vector<DoodlePoint> mirroredPoints(const DrawMirror& mirror, DoodlePoint p);

// The rectangle with corners a and b, both included, in either order. Points
// farther than 2^24 from the doodle are brought to that distance first.
DoodleRect rectBetween(DoodlePoint a, DoodlePoint b);
// The part of rect that lies on the doodle (empty when none does).
DoodleRect clippedToDoodle(DoodleRect rect);

// The line from `from` (where a drag began) to `to`: with n = max(|dx|, |dy|),
// the points (x0 + floor(i * dx / n + 1/2), y0 + floor(i * dy / n + 1/2)) for
// i = 0 ... n, worked out exactly in integers; n = 0 gives the one point.
std::vector<DoodlePoint> linePoints(DoodlePoint from, DoodlePoint to);

void drawLine(Doodle& doodle, DoodlePoint from, DoodlePoint to, std::uint8_t colour);
void drawLine(Doodle& doodle, DoodlePoint from, DoodlePoint to, const DrawStyle& style);
// The border of the rectangle with corners a and b (both included), or all of
// its pixels when filled.
void drawRectangle(Doodle& doodle, DoodlePoint a, DoodlePoint b, std::uint8_t colour, bool filled);
// Filled with a brush, the filled shape and its border drawn with the brush.
void drawRectangle(Doodle& doodle, DoodlePoint a, DoodlePoint b, const DrawStyle& style, bool filled);
// The ellipse inscribed in the rectangle with corners a and b: it touches
// each side, is symmetric, and has no spikes at its ends (the exact rule is
// beside its code). Outlined, it keeps the filled ellipse's pixels that have
// a 4-neighbour outside it. Corners farther than 2^12 from the doodle are
// brought to that distance first.
void drawEllipse(Doodle& doodle, DoodlePoint a, DoodlePoint b, std::uint8_t colour, bool filled);
void drawEllipse(Doodle& doodle, DoodlePoint a, DoodlePoint b, const DrawStyle& style, bool filled);
// The 4-connected region of the seed pixel's colour takes the colour. A seed
// outside the doodle changes nothing.
void fillRegion(Doodle& doodle, DoodlePoint seed, std::uint8_t colour);
// The regions of the seed and of its mirrored seeds, all found before any
// is filled, take the pattern; the brush plays no part.
void fillRegion(Doodle& doodle, DoodlePoint seed, const DrawStyle& style);

// These work on the part of the rectangle that lies on the doodle.
void invertArea(Doodle& doodle, DoodleRect area);
void clearArea(Doodle& doodle, DoodleRect area);
void flipHorizontal(Doodle& doodle, DoodleRect area);
void flipVertical(Doodle& doodle, DoodleRect area);

// Moves every pixel by (dx, dy); what leaves one edge comes back at the other.
void shiftDoodle(Doodle& doodle, int dx, int dy);

// The set pixels of a mask (row by row, width * height bytes, non-zero set)
// drawn in the colour with the mask's top left pixel at `at`; unset pixels
// leave the doodle as it is.
void drawMask(Doodle& doodle, std::span<const std::uint8_t> mask, int width, int height, DoodlePoint at,
              std::uint8_t colour);
void drawMask(Doodle& doodle, const DoodleMask& mask, DoodlePoint at, std::uint8_t colour);
// With its mirror images beside it.
void drawMask(Doodle& doodle, const DoodleMask& mask, DoodlePoint at, std::uint8_t colour, const DrawMirror& mirror);

// The pixels of the part of an area that lies on the doodle, as a mask (ink
// set); an area wholly off the doodle gives an empty mask.
DoodleMask copyArea(const Doodle& doodle, DoodleRect area);
// Every pixel of the mask put down at `at`, ink and paper alike: the way a
// selection lands where it is moved or pasted.
void pasteArea(Doodle& doodle, const DoodleMask& mask, DoodlePoint at);
// With its mirror images beside it.
void pasteArea(Doodle& doodle, const DoodleMask& mask, DoodlePoint at, const DrawMirror& mirror);
// The mask turned over left-right and/or top-bottom.
DoodleMask mirroredMask(const DoodleMask& mask, bool leftRight, bool topBottom);

}  // namespace varnel
