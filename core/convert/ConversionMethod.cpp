/*
 * Turns a picture into a doodle in two stages. First one brightness is found for each doodle
 * pixel: either the single picture pixel under it, or an area mean read from a PicturePyramid of 2
 * x 2, 4 x 4, ... square means. Then ToneCurve shapes that brightness. The Thresholds method maps
 * it to ink, a checkerboard or paper, while every other method maps it through the black and white
 * points to a share of paper and passes it to halftone. The pyramid is built once per picture, and
 * AreaSampler, as its friend, reads its levels and the picture rows directly.
 */
#include "convert/ConversionMethod.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "convert/Halftoning.hpp"
#include "texts/Translatable.hpp"

namespace varnel {

namespace {

// The brightest sum, 3 x 255; it is also the brightness given to doodle pixels beyond the picture.
constexpr double kWhite = 765.0;
constexpr int kUnits = 64;  // the pyramid's brightness unit is 1/64

// Brightness in 64ths, so a white pixel gives 765 x 64 = 48960, which still fits the pyramid's
// 16-bit cells.
int sumUnits(std::uint32_t colour) {
    return static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) * kUnits;
}

// 3 x 64 x (0.299 R + 0.587 G + 0.114 B), the weights in 1024ths that add
// up to 192 exactly, so that a grey's luma is its sum.
constexpr int kLumaRed = 58786;
constexpr int kLumaGreen = 115409;
constexpr int kLumaBlue = 22413;
// The weights add up to 196608, so a grey v gives v x 196608 / 1024 = 192 v, the same as sumUnits.
static_assert(kLumaRed + kLumaGreen + kLumaBlue == 3 * kUnits * 1024);

// Takes 64-bit channel totals because the pyramid passes sums of up to four pixels. The +512
// rounds the division by 1024; for example, white (255, 255, 255) gives (50135040 + 512) >> 10 =
// 48960.
int lumaOfChannels(std::int64_t red, std::int64_t green, std::int64_t blue) {
    return static_cast<int>((red * kLumaRed + green * kLumaGreen + blue * kLumaBlue + 512) >> 10);
}

int lumaUnits(std::uint32_t colour) {
    return lumaOfChannels((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

int brightnessUnits(PicturePyramid::Brightness kind, std::uint32_t colour) {
    return kind == PicturePyramid::Brightness::Sum ? sumUnits(colour) : lumaUnits(colour);
}

// The tone controls on one brightness of 0 to 765.
class ToneCurve {
public:
    // Contrast and gamma are clamped before they are used: contrast 50 stretches by 4^0.5 = 2, and
    // gamma 2 gives the exponent 0.5.
    explicit ToneCurve(const ToneOptions& tone)
        : m_tone(tone),
          m_stretch(std::pow(4.0, std::clamp(tone.contrast, kContrastMin, kContrastMax) / 100.0)),
          m_exponent(1.0 / std::clamp(tone.gamma, kGammaMin, kGammaMax)) {}

    // Works on t in 0 to 1. The contrast step clamps t back into range, and max guards pow against
    // negatives. For example, brightness 191.25 (t = 0.25) with gamma 2 becomes sqrt(0.25) = 0.5,
    // which is 382.5.
    double operator()(double brightness) const {
        double t = brightness / kWhite;
        if (m_tone.invert) t = 1.0 - t;
        if (m_tone.contrast != 0) t = std::clamp(0.5 + (t - 0.5) * m_stretch, 0.0, 1.0);
        if (m_tone.gamma != 1.0) t = std::pow(std::max(t, 0.0), m_exponent);
        return t * kWhite;
    }

private:
    ToneOptions m_tone;
    double m_stretch;
    double m_exponent;
};

// The picture columns (or rows) under one doodle column (or row), each with
// the length of the doodle pixel's footprint that falls on it.
struct Span {
    // At most eight cells are kept; the callers pick a level coarse enough that a footprint
    // touches no more than this.
    static constexpr int kMax = 8;
    std::array<int, kMax> cells{};
    std::array<double, kMax> lengths{};
    int count = 0;
    double inside = 0.0;  // the sum of the lengths
    double length = 0.0;  // the whole footprint's length
};

// The cells of [from, to) at a level whose cells are cellSize pixels of a
// line of limit pixels.
Span spanOf(double from, double to, int cellSize, int limit) {
    // length keeps the whole footprint, even the part off the picture, so that meanOf can tell
    // what share lies inside.
    Span span;
    span.length = to - from;
    const double start = std::max(from, 0.0);
    const double end = std::min(to, static_cast<double>(limit));
    // A footprint wholly off the line gives no cells, and AreaSampler::mean then returns mean 0
    // and inside 0.
    if (!(start < end)) return span;
    int cell = static_cast<int>(start / cellSize);
    // Example: spanOf(1.5, 4.5, 2, 10) gives cell 0 with length 0.5, cell 1 with 2 and cell 2 with
    // 0.5, so inside is 3.
    while (cell * static_cast<double>(cellSize) < end && span.count < Span::kMax) {
        const double cellStart = std::max(start, static_cast<double>(cell) * cellSize);
        // Clipping to limit matters for a last cell that covers fewer pixels than cellSize: with
        // width 5 and cellSize 2, cell 2 covers only [4, 5).
        const double cellEnd =
            std::min(end, std::min(static_cast<double>(cell + 1) * cellSize, static_cast<double>(limit)));
        if (cellEnd > cellStart) {
            span.cells[span.count] = cell;
            span.lengths[span.count] = cellEnd - cellStart;
            span.inside += cellEnd - cellStart;
            ++span.count;
        }
        ++cell;
    }
    return span;
}

// Brightness (0 to 765, before tone) and the share inside the picture for
// every doodle pixel, row by row.
struct Samples {
    // Brightness is stored in 0 to 765, already divided by kUnits.
    std::array<float, kDoodlePixelCount> brightness{};
    std::array<float, kDoodlePixelCount> inside{};
};

std::size_t rowIndex(int x, int y) { return static_cast<std::size_t>(y) * kDoodleWidth + static_cast<std::size_t>(x); }

// Column indices are worked out once, since every row shares them. A coordinate that
// sampleCoordinate rejects, or that falls outside the picture, becomes -1, and that doodle pixel
// gets brightness 0 and inside 0.
void sampleNearest(const PictureView& picture, const ConversionOptions& options, PicturePyramid::Brightness kind,
                   Samples& samples) {
    std::array<int, kDoodleWidth> columns{};
    for (int x = 0; x < kDoodleWidth; ++x) {
        const auto at = sampleCoordinate(std::int64_t{x} + options.offsetX, options.scale);
        columns[x] = at && *at >= 0 && *at < picture.width ? *at : -1;
    }
    for (int y = 0; y < kDoodleHeight; ++y) {
        const auto at = sampleCoordinate(std::int64_t{y} + options.offsetY, options.scale);
        const int row = at && *at >= 0 && *at < picture.height ? *at : -1;
        for (int x = 0; x < kDoodleWidth; ++x) {
            const std::size_t i = rowIndex(x, y);
            if (row < 0 || columns[x] < 0) {
                samples.brightness[i] = 0.0f;
                samples.inside[i] = 0.0f;
            } else {
                samples.brightness[i] =
                    static_cast<float>(brightnessUnits(kind, picture.colourAt(columns[x], row))) / kUnits;
                samples.inside[i] = 1.0f;
            }
        }
    }
}

}  // namespace

// Area sampling from a pyramid: the level whose squares are at most two thirds of a
// doodle pixel's footprint, read with exact weights at the footprint's edges.
class AreaSampler {
public:
    // Holds a reference, so the pyramid must outlive the sampler.
    AreaSampler(const PicturePyramid& pyramid, PicturePyramid::Brightness kind) : m_pyramid(pyramid), m_kind(kind) {}

    // The level for a footprint of size picture pixels.
    int levelFor(double size) const {
        // Picks the largest level whose cell, 2^level, is at most two thirds of size. For size 5
        // that is level 1, since 2 x 1.5 = 3 is at most 5 but 4 x 1.5 = 6 is not.
        int level = 0;
        while (level + 1 < m_pyramid.levelCount() && static_cast<double>(1 << (level + 1)) * 1.5 <= size) ++level;
        return level;
    }

    PicturePyramid::AreaMean mean(int level, const Span& across, const Span& down) const {
        // With no cells there is no area to divide by, so mean 0 and inside 0 are returned.
        if (across.count == 0 || down.count == 0) return {};
        // Level 0 reads the picture itself. The row pointer is shifted by the view's origin, so
        // absolute picture coordinates index it directly.
        if (level == 0) {
            const PictureView& picture = m_pyramid.m_picture;
            const auto row = [&picture](int y) {
                return reinterpret_cast<const std::uint32_t*>(picture.bits +
                                                              picture.bytesPerLine * (y - picture.originY)) -
                       picture.originX;
            };
            if (m_kind == PicturePyramid::Brightness::Sum) return meanOf(across, down, row, sumUnits);
            return meanOf(across, down, row, lumaUnits);
        }
        // Level k lives at m_levels[k - 1], and its values are already in 64ths.
        const PicturePyramid::Level& squares = m_pyramid.m_levels[static_cast<std::size_t>(level - 1)];
        const std::uint16_t* plane =
            m_kind == PicturePyramid::Brightness::Sum ? squares.sums.data() : squares.lumas.data();
        const auto row = [plane, &squares](int y) { return plane + static_cast<std::ptrdiff_t>(y) * squares.width; };
        return meanOf(across, down, row, [](std::uint16_t value) { return static_cast<int>(value); });
    }

    // Weights each cell by the length of the footprint on it across and down. The total is divided
    // by the inside area, so the mean covers only the picture's part. Inside is the share of the
    // full footprint: for example, 3 of 4 across and 4 of 4 down gives 0.75.
    template <typename Row, typename Value>
    static PicturePyramid::AreaMean meanOf(const Span& across, const Span& down, Row row, Value value) {
        double total = 0.0;
        for (int j = 0; j < down.count; ++j) {
            const auto* cells = row(down.cells[j]);
            double sum = 0.0;
            for (int i = 0; i < across.count; ++i) sum += across.lengths[i] * value(cells[across.cells[i]]);
            total += down.lengths[j] * sum;
        }
        const double area = across.inside * down.inside;
        return {total / area / kUnits, area / (across.length * down.length)};
    }

    // A single level serves the whole doodle because the scale is uniform. A footprint is 1 /
    // scale picture pixels on each side, and the offsets are added in 64 bits.
    void sample(const ConversionOptions& options, Samples& samples) const {
        const PictureView& picture = m_pyramid.m_picture;
        const double scale = static_cast<double>(options.scale);
        const int level = levelFor(1.0 / scale);
        const int cellSize = 1 << level;
        std::array<Span, kDoodleWidth> columns;
        for (int x = 0; x < kDoodleWidth; ++x) {
            const double from = static_cast<double>(std::int64_t{x} + options.offsetX) / scale;
            columns[x] = spanOf(from, static_cast<double>(std::int64_t{x} + 1 + options.offsetX) / scale, cellSize,
                                picture.width);
        }
        for (int y = 0; y < kDoodleHeight; ++y) {
            const double from = static_cast<double>(std::int64_t{y} + options.offsetY) / scale;
            const Span row = spanOf(from, static_cast<double>(std::int64_t{y} + 1 + options.offsetY) / scale, cellSize,
                                    picture.height);
            for (int x = 0; x < kDoodleWidth; ++x) {
                // A doodle pixel at least half on the picture shows the
                // picture's part of it, as a nearest sample would show a
                // picture pixel: a sliver of margin left by a fit's rounding
                // does not lighten the picture's edge.
                const PicturePyramid::AreaMean m = mean(level, columns[x], row);
                samples.brightness[rowIndex(x, y)] = static_cast<float>(m.mean);
                samples.inside[rowIndex(x, y)] = m.inside >= 0.5 ? 1.0f : 0.0f;
            }
        }
    }

private:
    const PicturePyramid& m_pyramid;
    PicturePyramid::Brightness m_kind;
};

PicturePyramid::PicturePyramid(const PictureView& whole) : m_picture(whole) {
    // A picture of at most one pixel gets no levels, so levelCount is 1 and only the picture is
    // read.
    if (whole.width <= 1 && whole.height <= 1) return;
    // The 2 x 2 squares from the picture's own rows, the channels added up
    // first: one luma per square, not four.
    Level first;
    // Halving rounds up, so an odd edge gets a square of one or two pixels.
    first.width = (whole.width + 1) / 2;
    first.height = (whole.height + 1) / 2;
    first.sums.resize(static_cast<std::size_t>(first.width) * static_cast<std::size_t>(first.height));
    first.lumas.resize(first.sums.size());
    for (int y = 0; y < first.height; ++y) {
        // The last row pair of an odd-height picture has only one row, and bottom is then null.
        const int rows = std::min(2, whole.height - 2 * y);
        const std::uint32_t* top =
            reinterpret_cast<const std::uint32_t*>(whole.bits + whole.bytesPerLine * (2 * y - whole.originY)) -
            whole.originX;
        const std::uint32_t* bottom = rows == 2 ? reinterpret_cast<const std::uint32_t*>(
                                                      reinterpret_cast<const std::uint8_t*>(top) + whole.bytesPerLine)
                                                : nullptr;
        for (int x = 0; x < first.width; ++x) {
            const int columns = std::min(2, whole.width - 2 * x);
            std::int64_t red = 0, green = 0, blue = 0;
            const auto add = [&](std::uint32_t colour) {
                red += (colour >> 16) & 0xFF;
                green += (colour >> 8) & 0xFF;
                blue += colour & 0xFF;
            };
            for (int dx = 0; dx < columns; ++dx) {
                add(top[2 * x + dx]);
                if (bottom) add(bottom[2 * x + dx]);
            }
            // pixels is 1, 2 or 4, and each mean is rounded to the nearest 64th.
            const std::int64_t pixels = std::int64_t{columns} * rows;
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(first.width) + static_cast<std::size_t>(x);
            first.sums[i] = static_cast<std::uint16_t>(((red + green + blue) * kUnits + pixels / 2) / pixels);
            // Luma is taken once from the summed channels and then divided, rather than computed
            // for each of the four pixels.
            first.lumas[i] = static_cast<std::uint16_t>((lumaOfChannels(red, green, blue) + pixels / 2) / pixels);
        }
    }
    m_levels.push_back(std::move(first));

    // Each coarser square's mean weighs its four smaller squares by the
    // picture pixels they cover, which differ only at the right and bottom
    // edges.
    int cellSize = 2;
    // Stops once a level is a single square.
    while (m_levels.back().width > 1 || m_levels.back().height > 1) {
        const Level& finer = m_levels.back();
        Level level;
        level.width = (finer.width + 1) / 2;
        level.height = (finer.height + 1) / 2;
        level.sums.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height));
        level.lumas.resize(level.sums.size());
        // The number of picture pixels a finer cell covers along one axis. With width 5 and
        // cellSize 2, cell 2 covers min(2, 5 - 4) = 1.
        const auto cover = [cellSize](int index, int limit) { return std::min(cellSize, limit - index * cellSize); };
        for (int y = 0; y < level.height; ++y) {
            for (int x = 0; x < level.width; ++x) {
                std::int64_t sum = 0, luma = 0, pixels = 0;
                for (int fy = 2 * y; fy < std::min(2 * y + 2, finer.height); ++fy) {
                    for (int fx = 2 * x; fx < std::min(2 * x + 2, finer.width); ++fx) {
                        const std::int64_t weight = std::int64_t{cover(fx, whole.width)} * cover(fy, whole.height);
                        const std::size_t i = static_cast<std::size_t>(fy) * static_cast<std::size_t>(finer.width) +
                                              static_cast<std::size_t>(fx);
                        sum += weight * finer.sums[i];
                        luma += weight * finer.lumas[i];
                        pixels += weight;
                    }
                }
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width) + static_cast<std::size_t>(x);
                level.sums[i] = static_cast<std::uint16_t>((sum + pixels / 2) / pixels);
                level.lumas[i] = static_cast<std::uint16_t>((luma + pixels / 2) / pixels);
            }
        }
        // cellSize tracks the finer level's cell size, so it doubles with each new level.
        cellSize *= 2;
        m_levels.push_back(std::move(level));
    }
}

// Starts from the narrower side's level and coarsens until the wider side spans at most eight
// cells, counting 2 for its partial edges. A 3 x 40 rectangle starts at level 1 (40 / 2 + 2 = 22),
// then level 2 gives 12 and level 3 gives 7, where it stops.
PicturePyramid::AreaMean PicturePyramid::areaMean(Brightness kind, double x0, double y0, double x1, double y1) const {
    const AreaSampler sampler(*this, kind);
    // Fine enough for the narrower side, coarse enough for the wider.
    int level = sampler.levelFor(std::min(x1 - x0, y1 - y0));
    while (level + 1 < levelCount() && std::max(x1 - x0, y1 - y0) / (1 << level) + 2 > Span::kMax) ++level;
    const Span across = spanOf(x0, x1, 1 << level, m_picture.width);
    const Span down = spanOf(y0, y1, 1 << level, m_picture.height);
    return sampler.mean(level, across, down);
}

std::string_view methodName(ConversionMethod method) {
    switch (method) {
        case ConversionMethod::Thresholds: return "thresholds";
        case ConversionMethod::FloydSteinberg: return "floyd-steinberg";
        case ConversionMethod::Atkinson: return "atkinson";
        case ConversionMethod::Ordered: return "ordered";
        case ConversionMethod::BlueNoise: return "blue-noise";
        case ConversionMethod::Best: return "best";
    }
    return {};
}

std::string_view methodLabel(ConversionMethod method) {
    switch (method) {
        case ConversionMethod::Thresholds: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "亮度阈值（原有规则）");
        case ConversionMethod::FloydSteinberg:
            return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "Floyd–Steinberg 误差扩散");
        case ConversionMethod::Atkinson: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "Atkinson 误差扩散");
        case ConversionMethod::Ordered: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "有序抖动（8×8 Bayer）");
        case ConversionMethod::BlueNoise: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "蓝噪声抖动");
        case ConversionMethod::Best: return VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "最佳效果（较慢）");
    }
    return {};
}

// A linear search that compares each method's name exactly.
std::optional<ConversionMethod> methodFromName(std::string_view name) {
    for (const ConversionMethod method : kConversionMethods) {
        if (methodName(method) == name) return method;
    }
    return std::nullopt;
}

// Best is previewed as Floyd–Steinberg.
ConversionMethod previewMethod(ConversionMethod method) {
    return method == ConversionMethod::Best ? ConversionMethod::FloydSteinberg : method;
}

ThresholdRange defaultThresholds(ConversionMethod method) {
    // The rule's thresholds are taken from default-constructed ConversionOptions; every other
    // method gets 0 to 765.
    const ConversionOptions today;
    if (method == ConversionMethod::Thresholds) return {today.thresholdLow, today.thresholdHigh};
    return {0, 765};
}

Resampling defaultResampling(ConversionMethod method) {
    return method == ConversionMethod::Thresholds ? Resampling::Nearest : Resampling::Area;
}

void convertPicture(const PictureView& picture, const PicturePyramid* pyramid, const ConversionOptions& options,
                    const MethodOptions& method, Doodle& doodle) {
    const bool thresholds = method.method == ConversionMethod::Thresholds;
    // Area sampling applies only when the zoom shrinks the picture; otherwise pixels are read as
    // Nearest reads them.
    const bool area = method.effectiveResampling() == Resampling::Area && options.scale < 1.0f;
    // The plain rule with nearest sampling and a neutral tone goes to convertImageToDoodle
    // unchanged.
    if (thresholds && !area && method.tone.isNeutral()) {
        convertImageToDoodle(picture, options, doodle);
        return;
    }

    // The rule compares sums so that its thresholds keep their meaning; the other methods compare
    // luma.
    const auto kind = thresholds ? PicturePyramid::Brightness::Sum : PicturePyramid::Brightness::Luma;
    const auto samples = std::make_unique<Samples>();
    if (area) {
        // A pyramid made here lives only until the end of this block, which is long enough because
        // sample finishes inside it.
        std::unique_ptr<PicturePyramid> own;
        if (!pyramid) {
            own = std::make_unique<PicturePyramid>(picture);
            pyramid = own.get();
        }
        AreaSampler(*pyramid, kind).sample(options, *samples);
    } else {
        sampleNearest(picture, options, kind, *samples);
    }

    // The tone, then beyond the picture's edges paper.
    const ToneCurve tone(method.tone);
    const double low = options.thresholdLow;
    const double high = options.thresholdHigh;
    Tones tones{};
    for (std::size_t i = 0; i < kDoodlePixelCount; ++i) {
        const double inside = samples->inside[i];
        // Pixels with no picture under them skip the tone curve and are white.
        const double toned = inside > 0.0 ? tone(samples->brightness[i]) : kWhite;
        if (thresholds) {
            // For the rule, tones stay brightness in 0 to 765, and a partly outside pixel blends
            // toward white.
            tones[i] = static_cast<float>(inside * toned + (1.0 - inside) * kWhite);
        } else {
            // The black and white points.
            double paper = 0.0;
            // When low equals high, every value takes one of the first two branches, so the
            // division is never reached with a zero span. With low 0 and high 765, a toned 382.5
            // gives a paper share of 0.5.
            if (toned <= low)
                paper = 0.0;
            else if (toned >= high)
                paper = 1.0;
            else
                paper = (toned - low) / (high - low);
            // Here tones hold paper shares in 0 to 1, which is what halftone receives.
            tones[i] = static_cast<float>(inside * paper + (1.0 - inside));
        }
    }

    if (thresholds) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            for (int x = 0; x < kDoodleWidth; ++x) {
                const double b = tones[rowIndex(x, y)];
                // Below low is ink (1), from low up to high is a checkerboard by the parity of x +
                // y, and at or above high is paper (0).
                doodle.at(x, y) = b < low ? 1 : b < high ? static_cast<std::uint8_t>((x + y) & 1) : 0;
            }
        }
        return;
    }
    halftone(method.method, tones, doodle);
}

}  // namespace varnel
