#include "draw/DoodleDrawing.hpp"

#include "draw/DrawPattern.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <utility>

namespace varnel {

namespace {

// Points are brought within these bounds before any arithmetic, so that no
// sum or product below can overflow. What the window and varnel-cli ask for
// stays well inside: mouse positions, and coordinates varnel-cli accepts.
// An ellipse's bound is tighter: its test multiplies four lengths.
constexpr std::int64_t kFarthestPoint = std::int64_t{1} << 24;
constexpr std::int64_t kFarthestEllipsePoint = std::int64_t{1} << 12;

// Varnel stores only 0 and 1.
std::uint8_t stored(std::uint8_t colour) { return colour != 0 ? 1 : 0; }

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

bool onDoodle(std::int64_t x, std::int64_t y) { return x >= 0 && y >= 0 && x < kDoodleWidth && y < kDoodleHeight; }

DoodlePoint clamped(DoodlePoint p, std::int64_t farthest) {
    const auto bound = [farthest](int v) { return static_cast<int>(std::clamp<std::int64_t>(v, -farthest, farthest)); };
    return {bound(p.x), bound(p.y)};
}

// One coordinate of a line: start + floor(i * d / n + 1/2), with |d| <= n.
struct LineAxis {
    std::int64_t start;
    std::int64_t delta;
    std::int64_t n;

    std::int64_t at(std::int64_t i) const {
        if (n == 0) {
            return start;
        }
        return start + floorDiv(2 * i * delta + n, 2 * n);
    }
};

// The smallest i in [0, n + 1] for which test(i) holds, test being false and
// then true as i grows.
template <typename Test>
std::int64_t firstWhere(std::int64_t n, Test test) {
    std::int64_t low = 0;
    std::int64_t high = n + 1;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (test(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// The steps i (first, last) at which the axis lies in [-margin, size +
// margin); each axis is monotonic in i, so they form one run. An empty run
// has first > last.
std::pair<std::int64_t, std::int64_t> stepsInside(const LineAxis& axis, int size, int margin) {
    const std::int64_t n = axis.n;
    const std::int64_t low = -margin;
    const std::int64_t high = std::int64_t{size} + margin;
    if (axis.delta >= 0) {
        const std::int64_t first = firstWhere(n, [&](std::int64_t i) { return axis.at(i) >= low; });
        const std::int64_t beyond = firstWhere(n, [&](std::int64_t i) { return axis.at(i) >= high; });
        return {first, beyond - 1};
    }
    const std::int64_t first = firstWhere(n, [&](std::int64_t i) { return axis.at(i) < high; });
    const std::int64_t beyond = firstWhere(n, [&](std::int64_t i) { return axis.at(i) < low; });
    return {first, beyond - 1};
}

std::pair<LineAxis, LineAxis> lineAxes(DoodlePoint from, DoodlePoint to) {
    from = clamped(from, kFarthestPoint);
    to = clamped(to, kFarthestPoint);
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    return {LineAxis{from.x, dx, n}, LineAxis{from.y, dy, n}};
}

// Whether pixel (x, y) belongs to the filled ellipse inscribed in a box.
// Along each axis, a pixel's distance from the middle pixel, in quarter
// pixels, is set against a half-axis a quarter pixel longer than the
// distance to the outermost pixel; a pixel belongs when its centre lies
// within that ellipse. The extra quarter turns the single pixel that would
// stick out at each end into a short flat run. An even size has two middle
// pixels, both at distance 0: the shape one pixel smaller with its middle
// column or row doubled, so it stays symmetric and touches every side.
class EllipseShape {
public:
    explicit EllipseShape(DoodleRect box) : m_x(box.x, box.width), m_y(box.y, box.height) {}

    bool contains(std::int64_t x, std::int64_t y) const {
        const std::int64_t u = m_x.step(x);
        const std::int64_t v = m_y.step(y);
        const std::int64_t a = m_x.halfAxis;
        const std::int64_t b = m_y.halfAxis;
        return u * u * b * b + v * v * a * a <= a * a * b * b;
    }

private:
    struct Axis {
        Axis(std::int64_t start, std::int64_t size)
            : twiceMiddle(2 * start + size - 1), even(size % 2 == 0), halfAxis(4 * ((size - 1) / 2) + 1) {}

        // In quarter pixels: 0 for the middle pixel (or pixels), 4 for the next.
        std::int64_t step(std::int64_t at) const {
            const std::int64_t halfPixels = twiceMiddle > 2 * at ? twiceMiddle - 2 * at : 2 * at - twiceMiddle;
            return 2 * (halfPixels - (even ? 1 : 0));
        }

        std::int64_t twiceMiddle;
        bool even;
        std::int64_t halfAxis;
    };

    Axis m_x;
    Axis m_y;
};

// The rectangle grown by `by` pixels on every side.
DoodleRect widened(DoodleRect rect, int by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

// The pixels of both; a has no more than 2^25 pixels a side.
DoodleRect intersected(DoodleRect a, DoodleRect b) {
    const std::int64_t left = std::max(a.x, b.x);
    const std::int64_t top = std::max(a.y, b.y);
    const std::int64_t right = std::min(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
    const std::int64_t bottom = std::min(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
    if (left >= right || top >= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// Marks the 4-connected region of the seed pixel's colour in `visited`; a
// seed outside the doodle, or in a region marked already, marks nothing.
// Walked in column runs, the way the doodle is stored.
void markRegion(const Doodle& doodle, DoodlePoint seed, std::vector<std::uint8_t>& visited) {
    if (!onDoodle(seed.x, seed.y)) {
        return;
    }
    const bool regionInk = doodle.isInk(seed.x, seed.y);
    const auto inRegion = [&](int x, int y) { return doodle.isInk(x, y) == regionInk; };
    std::vector<DoodlePoint> pending{seed};
    while (!pending.empty()) {
        const DoodlePoint p = pending.back();
        pending.pop_back();
        if (visited[Doodle::indexOf(p.x, p.y)] || !inRegion(p.x, p.y)) {
            continue;
        }
        int top = p.y;
        while (top > 0 && !visited[Doodle::indexOf(p.x, top - 1)] && inRegion(p.x, top - 1)) {
            --top;
        }
        int bottom = p.y;
        while (bottom + 1 < kDoodleHeight && !visited[Doodle::indexOf(p.x, bottom + 1)] && inRegion(p.x, bottom + 1)) {
            ++bottom;
        }
        for (int y = top; y <= bottom; ++y) {
            visited[Doodle::indexOf(p.x, y)] = 1;
        }
        for (int y = top; y <= bottom; ++y) {
            for (const int nx : {p.x - 1, p.x + 1}) {
                if (nx >= 0 && nx < kDoodleWidth && !visited[Doodle::indexOf(nx, y)] && inRegion(nx, y)) {
                    pending.push_back({nx, y});
                }
            }
        }
    }
}

// The one-pixel solid stroke of a colour.
DrawStyle plain(std::uint8_t colour) {
    DrawStyle style;
    style.colour = colour;
    return style;
}

int brushSizeOf(int size) { return std::clamp(size, kSmallestBrush, kLargestBrush); }

// The pixels a stroke covers, before they take their colours: the brush
// stamped on every pixel of the shape. Shapes are walked a brush's width
// beyond the doodle, so that a brush just outside still reaches in.
class Coverage {
public:
    explicit Coverage(const DrawStyle& style)
        : m_size(brushSizeOf(style.brushSize)), m_brush(brushMask(m_size, style.brushShape)) {}

    // How far beyond the doodle a shape's pixel may lie and still matter.
    int margin() const { return m_size - 1; }

    void stamp(std::int64_t x, std::int64_t y) {
        if (m_size == 1) {
            mark(x, y);
            return;
        }
        const DoodleRect box = brushBox({static_cast<int>(x), static_cast<int>(y)}, m_size);
        for (int by = 0; by < m_size; ++by) {
            for (int bx = 0; bx < m_size; ++bx) {
                if (m_brush.isSet(bx, by)) mark(box.x + bx, box.y + by);
            }
        }
    }

    void mark(std::int64_t x, std::int64_t y) {
        if (!onDoodle(x, y)) return;
        m_set[Doodle::indexOf(static_cast<int>(x), static_cast<int>(y))] = 1;
        m_left = std::min(m_left, static_cast<int>(x));
        m_right = std::max(m_right, static_cast<int>(x));
        m_top = std::min(m_top, static_cast<int>(y));
        m_bottom = std::max(m_bottom, static_cast<int>(y));
    }

    // Every covered pixel and its mirror images in the pattern: where it
    // takes the colour, the colour, elsewhere the other one.
    void paint(Doodle& doodle, const DrawStyle& style) const {
        const DrawPattern& pattern = drawPattern(style.pattern);
        const std::uint8_t colour = stored(style.colour);
        const auto put = [&](std::int64_t x, std::int64_t y) {
            if (!onDoodle(x, y)) return;
            const int px = static_cast<int>(x);
            const int py = static_cast<int>(y);
            doodle.at(px, py) = pattern.takesColourAt(px, py) ? colour : static_cast<std::uint8_t>(1 - colour);
        };
        const DrawMirror& mirror = style.mirror;
        for (int x = m_left; x <= m_right; ++x) {
            for (int y = m_top; y <= m_bottom; ++y) {
                if (!m_set[Doodle::indexOf(x, y)]) continue;
                const std::int64_t mx = std::int64_t{mirror.x2} - 1 - x;
                const std::int64_t my = std::int64_t{mirror.y2} - 1 - y;
                put(x, y);
                if (mirror.leftRight) put(mx, y);
                if (mirror.topBottom) put(x, my);
                if (mirror.leftRight && mirror.topBottom) put(mx, my);
            }
        }
    }

private:
    int m_size;
    DoodleMask m_brush;
    std::array<std::uint8_t, kDoodlePixelCount> m_set{};
    int m_left = kDoodleWidth;
    int m_right = -1;
    int m_top = kDoodleHeight;
    int m_bottom = -1;
};

}  // namespace

DoodleRect rectBetween(DoodlePoint a, DoodlePoint b) {
    a = clamped(a, kFarthestPoint);
    b = clamped(b, kFarthestPoint);
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x, b.x) - left + 1, std::max(a.y, b.y) - top + 1};
}

DoodleRect clippedToDoodle(DoodleRect rect) {
    if (rect.isEmpty()) {
        return {};
    }
    const std::int64_t left = std::max<std::int64_t>(rect.x, 0);
    const std::int64_t top = std::max<std::int64_t>(rect.y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{rect.x} + rect.width, kDoodleWidth);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{rect.y} + rect.height, kDoodleHeight);
    if (left >= right || top >= bottom) {
        return {};
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

std::vector<DoodlePoint> linePoints(DoodlePoint from, DoodlePoint to) {
    const auto [xAxis, yAxis] = lineAxes(from, to);
    std::vector<DoodlePoint> points;
    points.reserve(static_cast<std::size_t>(xAxis.n) + 1);
    for (std::int64_t i = 0; i <= xAxis.n; ++i) {
        points.push_back({static_cast<int>(xAxis.at(i)), static_cast<int>(yAxis.at(i))});
    }
    return points;
}

void drawLine(Doodle& doodle, DoodlePoint from, DoodlePoint to, std::uint8_t colour) {
    drawLine(doodle, from, to, plain(colour));
}

void drawLine(Doodle& doodle, DoodlePoint from, DoodlePoint to, const DrawStyle& style) {
    // Only the steps that land on the doodle, or near enough for the brush,
    // are walked, so a line from far away costs no more than one across it.
    Coverage coverage(style);
    const auto [xAxis, yAxis] = lineAxes(from, to);
    const auto [xFirst, xLast] = stepsInside(xAxis, kDoodleWidth, coverage.margin());
    const auto [yFirst, yLast] = stepsInside(yAxis, kDoodleHeight, coverage.margin());
    const std::int64_t last = std::min(xLast, yLast);
    for (std::int64_t i = std::max(xFirst, yFirst); i <= last; ++i) {
        coverage.stamp(xAxis.at(i), yAxis.at(i));
    }
    coverage.paint(doodle, style);
}

void drawRectangle(Doodle& doodle, DoodlePoint a, DoodlePoint b, std::uint8_t colour, bool filled) {
    drawRectangle(doodle, a, b, plain(colour), filled);
}

void drawRectangle(Doodle& doodle, DoodlePoint a, DoodlePoint b, const DrawStyle& style, bool filled) {
    Coverage coverage(style);
    const DoodleRect box = rectBetween(a, b);
    const std::int64_t right = std::int64_t{box.x} + box.width - 1;
    const std::int64_t bottom = std::int64_t{box.y} + box.height - 1;
    if (filled) {
        const DoodleRect inside = clippedToDoodle(box);
        for (int x = inside.x; x < inside.x + inside.width; ++x) {
            for (int y = inside.y; y < inside.y + inside.height; ++y) coverage.mark(x, y);
        }
    }
    const DoodleRect walk = intersected(box, widened(kWholeDoodle, coverage.margin()));
    for (std::int64_t x = walk.x; x < std::int64_t{walk.x} + walk.width; ++x) {
        for (std::int64_t y = walk.y; y < std::int64_t{walk.y} + walk.height; ++y) {
            if (x == box.x || x == right || y == box.y || y == bottom) coverage.stamp(x, y);
        }
    }
    coverage.paint(doodle, style);
}

void drawEllipse(Doodle& doodle, DoodlePoint a, DoodlePoint b, std::uint8_t colour, bool filled) {
    drawEllipse(doodle, a, b, plain(colour), filled);
}

void drawEllipse(Doodle& doodle, DoodlePoint a, DoodlePoint b, const DrawStyle& style, bool filled) {
    Coverage coverage(style);
    const DoodleRect box = rectBetween(clamped(a, kFarthestEllipsePoint), clamped(b, kFarthestEllipsePoint));
    const EllipseShape shape(box);
    const DoodleRect walk = intersected(box, widened(kWholeDoodle, coverage.margin()));
    for (int x = walk.x; x < walk.x + walk.width; ++x) {
        for (int y = walk.y; y < walk.y + walk.height; ++y) {
            if (!shape.contains(x, y)) {
                continue;
            }
            if (!shape.contains(x - 1, y) || !shape.contains(x + 1, y) || !shape.contains(x, y - 1) ||
                !shape.contains(x, y + 1)) {
                coverage.stamp(x, y);
            } else if (filled) {
                coverage.mark(x, y);
            }
        }
    }
    coverage.paint(doodle, style);
}

void fillRegion(Doodle& doodle, DoodlePoint seed, std::uint8_t colour) { fillRegion(doodle, seed, plain(colour)); }

void fillRegion(Doodle& doodle, DoodlePoint seed, const DrawStyle& style) {
    // The brush plays no part in a fill.
    DrawStyle fill = style;
    fill.brushSize = kSmallestBrush;
    Coverage coverage(fill);
    std::vector<std::uint8_t> visited(kDoodlePixelCount, 0);
    // The mirrored seeds' regions are found in the doodle as it was: filled
    // one after the other, a pattern could split the next region.
    for (const DoodlePoint p : mirroredPoints(style.mirror, seed)) markRegion(doodle, p, visited);
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            if (visited[Doodle::indexOf(x, y)]) coverage.mark(x, y);
        }
    }
    // The mirrors are in the seeds already.
    fill.mirror = {};
    coverage.paint(doodle, fill);
}

void invertArea(Doodle& doodle, DoodleRect area) {
    const DoodleRect visible = clippedToDoodle(area);
    for (int x = visible.x; x < visible.x + visible.width; ++x) {
        for (int y = visible.y; y < visible.y + visible.height; ++y) {
            doodle.at(x, y) = doodle.isInk(x, y) ? 0 : 1;
        }
    }
}

void clearArea(Doodle& doodle, DoodleRect area) {
    const DoodleRect visible = clippedToDoodle(area);
    for (int x = visible.x; x < visible.x + visible.width; ++x) {
        for (int y = visible.y; y < visible.y + visible.height; ++y) {
            doodle.at(x, y) = 0;
        }
    }
}

void flipHorizontal(Doodle& doodle, DoodleRect area) {
    const DoodleRect visible = clippedToDoodle(area);
    const int right = visible.x + visible.width - 1;
    for (int i = 0; i < visible.width / 2; ++i) {
        for (int y = visible.y; y < visible.y + visible.height; ++y) {
            std::swap(doodle.at(visible.x + i, y), doodle.at(right - i, y));
        }
    }
}

void flipVertical(Doodle& doodle, DoodleRect area) {
    const DoodleRect visible = clippedToDoodle(area);
    const int bottom = visible.y + visible.height - 1;
    for (int x = visible.x; x < visible.x + visible.width; ++x) {
        for (int i = 0; i < visible.height / 2; ++i) {
            std::swap(doodle.at(x, visible.y + i), doodle.at(x, bottom - i));
        }
    }
}

void shiftDoodle(Doodle& doodle, int dx, int dy) {
    const int sx = static_cast<int>(((dx % kDoodleWidth) + kDoodleWidth) % kDoodleWidth);
    const int sy = static_cast<int>(((dy % kDoodleHeight) + kDoodleHeight) % kDoodleHeight);
    const Doodle before = doodle;
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            doodle.at((x + sx) % kDoodleWidth, (y + sy) % kDoodleHeight) = before.at(x, y);
        }
    }
}

void drawMask(Doodle& doodle, std::span<const std::uint8_t> mask, int width, int height, DoodlePoint at,
              std::uint8_t colour) {
    colour = stored(colour);
    if (width <= 0 || height <= 0 || mask.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    const DoodleRect visible = clippedToDoodle({at.x, at.y, width, height});
    for (int y = visible.y; y < visible.y + visible.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y - at.y) * static_cast<std::size_t>(width);
        for (int x = visible.x; x < visible.x + visible.width; ++x) {
            if (mask[row + static_cast<std::size_t>(x - at.x)] != 0) {
                doodle.at(x, y) = colour;
            }
        }
    }
}

void drawMask(Doodle& doodle, const DoodleMask& mask, DoodlePoint at, std::uint8_t colour) {
    drawMask(doodle, mask.bits, mask.width, mask.height, at, colour);
}

DoodleMask copyArea(const Doodle& doodle, DoodleRect area) {
    const DoodleRect visible = clippedToDoodle(area);
    DoodleMask mask{
        visible.width, visible.height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(visible.width) * static_cast<std::size_t>(visible.height))};
    std::size_t i = 0;
    for (int y = visible.y; y < visible.y + visible.height; ++y) {
        for (int x = visible.x; x < visible.x + visible.width; ++x) {
            mask.bits[i++] = doodle.isInk(x, y) ? 1 : 0;
        }
    }
    return mask;
}

void pasteArea(Doodle& doodle, const DoodleMask& mask, DoodlePoint at) {
    if (mask.width <= 0 || mask.height <= 0 ||
        mask.bits.size() < static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height)) {
        return;
    }
    const DoodleRect visible = clippedToDoodle({at.x, at.y, mask.width, mask.height});
    for (int y = visible.y; y < visible.y + visible.height; ++y) {
        for (int x = visible.x; x < visible.x + visible.width; ++x) {
            doodle.at(x, y) = mask.isSet(x - at.x, y - at.y) ? 1 : 0;
        }
    }
}

DoodleRect brushBox(DoodlePoint at, int size) {
    size = brushSizeOf(size);
    return {at.x - (size - 1) / 2, at.y - (size - 1) / 2, size, size};
}

DoodleMask brushMask(int size, BrushShape shape) {
    size = brushSizeOf(size);
    DoodleMask mask{size, size,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size))};
    // Round, the brush is the filled ellipse of its box, as the ellipse tool draws it.
    const EllipseShape disc({0, 0, size, size});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            mask.bits[static_cast<std::size_t>(y * size + x)] =
                shape == BrushShape::Square || disc.contains(x, y) ? 1 : 0;
        }
    }
    return mask;
}

std::vector<DoodlePoint> mirroredPoints(const DrawMirror& mirror, DoodlePoint p) {
    // In 64 bits, then brought back: a line far off mirrors far off.
    const auto across = [](int x2, int v) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{x2} - 1 - v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    std::vector<DoodlePoint> points{p};
    if (mirror.leftRight) points.push_back({across(mirror.x2, p.x), p.y});
    if (mirror.topBottom) points.push_back({p.x, across(mirror.y2, p.y)});
    if (mirror.leftRight && mirror.topBottom) points.push_back({across(mirror.x2, p.x), across(mirror.y2, p.y)});
    return points;
}

DoodleMask mirroredMask(const DoodleMask& mask, bool leftRight, bool topBottom) {
    DoodleMask turned = mask;
    if (mask.width <= 0 || mask.height <= 0 ||
        mask.bits.size() < static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height)) {
        return turned;
    }
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const int from = (topBottom ? mask.height - 1 - y : y) * mask.width + (leftRight ? mask.width - 1 - x : x);
            turned.bits[static_cast<std::size_t>(y * mask.width + x)] = mask.bits[static_cast<std::size_t>(from)];
        }
    }
    return turned;
}

namespace {

// Each mirror image of the mask put down by `put` at its place: the mask's
// box mirrored, the mask turned over in it.
template <typename Put>
void withMirrorImages(const DoodleMask& mask, DoodlePoint at, const DrawMirror& mirror, Put put) {
    put(mask, at);
    if (mask.width <= 0 || mask.height <= 0) return;
    // The far corner's mirror is the image's top left.
    const DoodlePoint far{at.x + mask.width - 1, at.y + mask.height - 1};
    const std::vector<DoodlePoint> corners = mirroredPoints(mirror, far);
    const auto turned = [&](bool leftRight, bool topBottom, DoodlePoint corner) {
        put(mirroredMask(mask, leftRight, topBottom), {leftRight ? corner.x : at.x, topBottom ? corner.y : at.y});
    };
    std::size_t next = 1;
    if (mirror.leftRight) turned(true, false, corners[next++]);
    if (mirror.topBottom) turned(false, true, corners[next++]);
    if (mirror.leftRight && mirror.topBottom) turned(true, true, corners[next]);
}

}  // namespace

void drawMask(Doodle& doodle, const DoodleMask& mask, DoodlePoint at, std::uint8_t colour, const DrawMirror& mirror) {
    withMirrorImages(mask, at, mirror,
                     [&](const DoodleMask& image, DoodlePoint where) { drawMask(doodle, image, where, colour); });
}

void pasteArea(Doodle& doodle, const DoodleMask& mask, DoodlePoint at, const DrawMirror& mirror) {
    withMirrorImages(mask, at, mirror,
                     [&](const DoodleMask& image, DoodlePoint where) { pasteArea(doodle, image, where); });
}

}  // namespace varnel
