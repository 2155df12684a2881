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
// The border of the rectangle with corners a and b (both included), or all of
// its pixels when filled.
void drawRectangle(Doodle& doodle, DoodlePoint a, DoodlePoint b, std::uint8_t colour, bool filled);
// The ellipse inscribed in the rectangle with corners a and b: it touches
// each side, is symmetric, and has no spikes at its ends (the exact rule is
// beside its code). Outlined, it keeps the filled ellipse's pixels that have
// a 4-neighbour outside it. Corners farther than 2^12 from the doodle are
// brought to that distance first.
void drawEllipse(Doodle& doodle, DoodlePoint a, DoodlePoint b, std::uint8_t colour, bool filled);
// The 4-connected region of the seed pixel's colour takes the colour. A seed
// outside the doodle changes nothing.
void fillRegion(Doodle& doodle, DoodlePoint seed, std::uint8_t colour);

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

// The pixels of the part of an area that lies on the doodle, as a mask (ink
// set); an area wholly off the doodle gives an empty mask.
DoodleMask copyArea(const Doodle& doodle, DoodleRect area);
// Every pixel of the mask put down at `at`, ink and paper alike: the way a
// selection lands where it is moved or pasted.
void pasteArea(Doodle& doodle, const DoodleMask& mask, DoodlePoint at);

}  // namespace varnel
