#include "convert/best/BestMethod.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "convert/ErrorDiffusion.hpp"
#include "convert/best/Blur.hpp"
#include "convert/best/Lattices.hpp"
#include "convert/best/SimilaritySearch.hpp"

namespace varnel {

namespace {

constexpr int kWidth = kDoodleWidth;
constexpr int kHeight = kDoodleHeight;

std::size_t at(int x, int y) { return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }

// The window in which the measure judges detail.
constexpr double kWindowSigma = 1.5;

// A plane of the doodle's size with a margin all round, so that a kernel
// centred on any doodle pixel stays inside it.
template <int Margin>
class Grid {
public:
    static constexpr int kStride = kWidth + 2 * Margin;
    float& operator()(int x, int y) { return m_values[index(x, y)]; }
    float operator()(int x, int y) const { return m_values[index(x, y)]; }

private:
    static std::size_t index(int x, int y) { return static_cast<std::size_t>((y + Margin) * kStride + x + Margin); }
    std::vector<float> m_values = std::vector<float>(static_cast<std::size_t>(kStride) * (kHeight + 2 * Margin));
};

// A plane of the doodle blurred along each side by the Gaussians given.
template <typename Source>
Grid<0> blurred(const BlurTable& across, const BlurTable& down, Source source) {
    Plane values(kDoodlePixelCount);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) values[at(x, y)] = source(x, y);
    }
    const Plane result = blur(values, across, down);
    Grid<0> grid;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) grid(x, y) = result[at(x, y)];
    }
    return grid;
}

// Direct binary search: starting from the doodle given, ink and paper are
// toggled, or swapped with a neighbour, wherever that brings the doodle
// closer to the tones as the eye sees both, through a Gaussian blur. The
// closeness is weighed as the eye weighs it: a stray speck in a smooth
// part of the picture shows more than the same error among detail, so each
// place's error counts in inverse proportion to the detail around it (the
// tones' local variance, as structural similarity measures it).
class BinarySearch {
public:
    // Pixels marked in fixed stay as they are.
    BinarySearch(const Tones& tones, Doodle& doodle, const std::vector<std::uint8_t>& fixed)
        : m_fixed(fixed), m_doodle(doodle) {
        const auto tone = [&tones](int x, int y) { return tones[at(x, y)]; };
        // The eye's blur, and the window over which detail is judged.
        const Grid<0> seen = blurred(m_searchAcross, m_searchDown, tone);
        const BlurTable windowAcross = mirroredGaussian(kWindowSigma, kWidth);
        const BlurTable windowDown = mirroredGaussian(kWindowSigma, kHeight);
        const Grid<0> mean = blurred(windowAcross, windowDown, [&](int x, int y) { return seen(x, y); });
        const Grid<0> square = blurred(windowAcross, windowDown, [&](int x, int y) { return seen(x, y) * seen(x, y); });
        // The weight of an error: how much the windows around it, each
        // weighing its error by 1 / (2 variance + c), make of it. c was the
        // measure's c2, 0.03² (bench/README.md: "+ each place's error weighed
        // by 1 / (2 local variance + c₂)"; "c₂ in the weight halved /
        // doubled"), and became 0.02² with the last search, which was scored
        // with it ("+ a last search on the measure itself (below), to
        // convergence").
        constexpr float kStability = 0.02f * 0.02f;
        Grid<0> inverse;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const float variance = std::max(0.0f, square(x, y) - mean(x, y) * mean(x, y));
                inverse(x, y) = 1.0f / (2 * variance + kStability);
            }
        }
        const Grid<0> weights = blurred(windowAcross, windowDown, [&](int x, int y) { return inverse(x, y); });
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) m_weight(x, y) = weights(x, y) * kStability;
        }
        // The blurred error, paper minus tone.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool ink = doodle.at(x, y) != 0;
                m_ink.push_back(ink);
                addBlur(x, y, (ink ? 0.0f : 1.0f) - tones[at(x, y)]);
            }
        }
        // What a change costs by itself and, for a swap, with each
        // neighbour, whatever the error around: made once.
        m_selfCost = overlaps(0, 0);
        for (std::size_t d = 0; d < kForward.size(); ++d) m_pairCost[d] = overlaps(kForward[d][0], kForward[d][1]);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) m_slope(x, y) = slope(x, y);
        }
    }

    void run() {
        // More passes gain nothing once the last search follows (bench/README.md:
        // "the same, the earlier search for 10 passes rather than 3").
        constexpr int kMostPasses = 3;
        for (int pass = 0; pass < kMostPasses; ++pass) {
            int changes = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    if (m_fixed[at(x, y)]) continue;
                    // +1 turns ink to paper, -1 paper to ink.
                    const bool ink = m_ink[at(x, y)];
                    const float step = ink ? 1.0f : -1.0f;
                    const float here = slopeAt(x, y);
                    float best = 2 * step * here + m_selfCost(x, y);
                    int bestX = -1;
                    int bestY = -1;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx;
                            const int ny = y + dy;
                            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
                            if (m_ink[at(nx, ny)] == ink || m_fixed[at(nx, ny)]) continue;
                            const float swap = 2 * step * (here - slopeAt(nx, ny)) + m_selfCost(x, y) +
                                               m_selfCost(nx, ny) - 2 * pairCost(x, y, dx, dy);
                            if (swap < best) {
                                best = swap;
                                bestX = nx;
                                bestY = ny;
                            }
                        }
                    }
                    if (best >= -1e-6f) continue;
                    flip(x, y, step);
                    if (bestX >= 0) flip(bestX, bestY, -step);
                    // The slopes the changed errors reach.
                    const int left = std::max(0, std::min(x, bestX < 0 ? x : bestX) - 2 * kSearchRadius);
                    const int right = std::min(kWidth - 1, std::max(x, bestX) + 2 * kSearchRadius);
                    const int top = std::max(0, std::min(y, bestY < 0 ? y : bestY) - 2 * kSearchRadius);
                    const int bottom = std::min(kHeight - 1, std::max(y, bestY) + 2 * kSearchRadius);
                    for (int sy = top; sy <= bottom; ++sy) {
                        for (int sx = left; sx <= right; ++sx) m_stale[at(sx, sy)] = true;
                    }
                    ++changes;
                }
            }
            if (changes == 0) break;
        }
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) m_doodle.at(x, y) = m_ink[at(x, y)] ? 1 : 0;
        }
    }

private:
    // bench/README.md: "the same, the earlier search's blur σ 0.9",
    // beside "the same, σ 0.85 / 0.95".
    static constexpr double kSearchSigma = 0.9;
    static constexpr int kSearchRadius = 3;

    // The neighbours in one direction of each pair; the others are the
    // same pairs seen from the other end.
    static constexpr std::array<std::array<int, 2>, 4> kForward{{{1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
    float pairCost(int x, int y, int dx, int dy) const {
        for (std::size_t d = 0; d < kForward.size(); ++d) {
            if (kForward[d][0] == dx && kForward[d][1] == dy) return m_pairCost[d](x, y);
            if (kForward[d][0] == -dx && kForward[d][1] == -dy) return m_pairCost[d](x + dx, y + dy);
        }
        return 0;
    }

    float blurTap(int dx, int dy) const {
        return m_blur[static_cast<std::size_t>(dx + kBlurRadius)] * m_blur[static_cast<std::size_t>(dy + kBlurRadius)];
    }
    // Where a pixel's change shows in the blurred error: at the pixel and,
    // near the doodle's edges, at its mirror images beyond them, since the
    // eye's blur (as the measure takes it) mirrors the doodle there.
    template <typename Use>
    static void forImages(int x, int y, Use use) {
        const auto images = [](int c, int size, std::array<int, 2>& out) {
            int count = 0;
            if (c > 0 && c <= kSearchRadius) out[static_cast<std::size_t>(count++)] = -c;
            if (c < size - 1 && c >= size - 1 - kSearchRadius)
                out[static_cast<std::size_t>(count++)] = 2 * (size - 1) - c;
            return count;
        };
        std::array<int, 2> xs{}, ys{};
        const int xCount = images(x, kWidth, xs);
        const int yCount = images(y, kHeight, ys);
        use(x, y);
        for (int i = 0; i < xCount; ++i) use(xs[static_cast<std::size_t>(i)], y);
        for (int j = 0; j < yCount; ++j) {
            use(x, ys[static_cast<std::size_t>(j)]);
            for (int i = 0; i < xCount; ++i) use(xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(j)]);
        }
    }

    // The weighted error's slope for paper at (x, y): sum of weight x
    // blurred error x the blur's tap, over the blur's reach.
    float slope(int x, int y) const {
        float sum = 0;
        forImages(x, y, [&](int cx, int cy) {
            for (int dy = -kSearchRadius; dy <= kSearchRadius; ++dy) {
                for (int dx = -kSearchRadius; dx <= kSearchRadius; ++dx) {
                    sum += m_weighedError(cx + dx, cy + dy) * blurTap(dx, dy);
                }
            }
        });
        return sum;
    }
    // The slope, worked out again only when a change nearby has made it
    // stale: many changes in a row touch the same slopes before they are read.
    float slopeAt(int x, int y) {
        if (m_stale[at(x, y)]) {
            m_slope(x, y) = slope(x, y);
            m_stale[at(x, y)] = false;
        }
        return m_slope(x, y);
    }

    // For every pixel (x, y): the sum of weight x the blur at (x, y) x the
    // blur at (x + dx, y + dy). The blur's taps are a product of one along
    // each side, and so is the product of two, so the sums are made across
    // and then down.
    Grid<0> overlaps(int dx, int dy) const {
        const auto taps = [this](int shift) {
            std::array<float, 2 * kSearchRadius + 1> product{};
            for (int i = -kSearchRadius; i <= kSearchRadius; ++i) {
                if (std::abs(i - shift) > kSearchRadius) continue;
                product[static_cast<std::size_t>(i + kSearchRadius)] =
                    m_blur[static_cast<std::size_t>(i + kBlurRadius)] *
                    m_blur[static_cast<std::size_t>(i - shift + kBlurRadius)];
            }
            return product;
        };
        const auto across = taps(dx);
        const auto down = taps(dy);
        // Rows reach kSearchRadius beyond the doodle, where the weight is zero.
        constexpr int kRows = kHeight + 2 * kSearchRadius;
        std::vector<float> half(static_cast<std::size_t>(kRows) * kWidth);
        for (int r = 0; r < kRows; ++r) {
            const int y = r - kSearchRadius;
            for (int x = 0; x < kWidth; ++x) {
                float sum = 0;
                for (int i = -kSearchRadius; i <= kSearchRadius; ++i)
                    sum += across[static_cast<std::size_t>(i + kSearchRadius)] * m_weight(x + i, y);
                half[static_cast<std::size_t>(r) * kWidth + static_cast<std::size_t>(x)] = sum;
            }
        }
        Grid<0> result;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                float sum = 0;
                for (int j = -kSearchRadius; j <= kSearchRadius; ++j) {
                    sum += down[static_cast<std::size_t>(j + kSearchRadius)] *
                           half[static_cast<std::size_t>(y + j + kSearchRadius) * kWidth + static_cast<std::size_t>(x)];
                }
                result(x, y) = sum;
            }
        }
        return result;
    }

    void addBlur(int x, int y, float amount) {
        forImages(x, y, [&](int cx, int cy) {
            for (int dy = -kSearchRadius; dy <= kSearchRadius; ++dy) {
                for (int dx = -kSearchRadius; dx <= kSearchRadius; ++dx) {
                    m_error(cx + dx, cy + dy) += amount * blurTap(dx, dy);
                    m_weighedError(cx + dx, cy + dy) = m_weight(cx + dx, cy + dy) * m_error(cx + dx, cy + dy);
                }
            }
        });
    }
    void flip(int x, int y, float step) {
        m_ink[at(x, y)] = !m_ink[at(x, y)];
        addBlur(x, y, step);
    }

    const std::vector<std::uint8_t>& m_fixed;
    Doodle& m_doodle;
    BlurTaps m_blur = gaussianTaps(kSearchSigma, kSearchRadius);
    BlurTable m_searchAcross = mirroredGaussian(kSearchSigma, kWidth, kSearchRadius);
    BlurTable m_searchDown = mirroredGaussian(kSearchSigma, kHeight, kSearchRadius);
    // Blurred, paper minus tone, and its weight, which is zero beyond the
    // doodle; the margin holds the mirror images' reach.
    Grid<2 * kSearchRadius> m_error;
    Grid<2 * kSearchRadius> m_weight;
    Grid<2 * kSearchRadius> m_weighedError;  // the two multiplied, as slope() reads them
    Grid<0> m_selfCost;
    std::array<Grid<0>, kForward.size()> m_pairCost;
    Grid<0> m_slope;  // slope() of every pixel where not stale
    // One byte a pixel rather than vector<bool>'s bits: read in the inner loops.
    std::vector<std::uint8_t> m_stale = std::vector<std::uint8_t>(kDoodlePixelCount, 0);
    std::vector<std::uint8_t> m_ink;
};

// Which lattice each pixel of a smooth area takes, nothing elsewhere: the
// lattice of its tone where the area is flat, and of kGradientLattices where
// the area's tones take three or more 64ths. An area is the smooth pixels
// joined side by side; the tones are the means in the measure's window.
std::vector<const Lattice*> smoothLattices(const Tones& tones) {
    // Smooth: the tones' variance in the measure's window (sigma 1.5) is
    // below this (bench/README.md: "the same, 3 rounds of 500 candidates;
    // smooth below 0.006, inside one pixel away").
    constexpr float kSmooth = 0.006f;
    // A flat area's tones lie within one step of 64ths of each other
    // (bench/README.md: "shared lattices (within 0.05) in gradients only:
    // smooth areas whose tones take three or more 64ths").
    constexpr int kFlatSpan = 1;
    constexpr int kUnsmooth = -1;
    const BlurTable windowAcross = mirroredGaussian(kWindowSigma, kWidth);
    const BlurTable windowDown = mirroredGaussian(kWindowSigma, kHeight);
    const auto tone = [&tones](int x, int y) { return tones[at(x, y)]; };
    const Grid<0> mean = blurred(windowAcross, windowDown, tone);
    const Grid<0> square = blurred(windowAcross, windowDown, [&](int x, int y) { return tone(x, y) * tone(x, y); });
    std::vector<int> level(kDoodlePixelCount, kUnsmooth);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (square(x, y) - mean(x, y) * mean(x, y) >= kSmooth) continue;
            const int here = std::clamp(static_cast<int>(std::lround(mean(x, y) * 64)), 0, 64);
            if (kLattices[static_cast<std::size_t>(here)].n == 0) continue;
            level[at(x, y)] = here;
        }
    }
    std::vector<const Lattice*> lattice(kDoodlePixelCount, nullptr);
    const auto ownLattice = [&level](std::size_t pixel) { return &kLattices[static_cast<std::size_t>(level[pixel])]; };
    std::vector<std::size_t> area;
    std::vector<std::size_t> unvisited;
    for (std::size_t start = 0; start < kDoodlePixelCount; ++start) {
        if (level[start] == kUnsmooth || lattice[start] != nullptr) continue;
        // Gather the area, giving each pixel met its own tone's lattice for now.
        area.clear();
        unvisited.assign(1, start);
        lattice[start] = ownLattice(start);
        int lowest = 64, highest = 0;
        while (!unvisited.empty()) {
            const std::size_t pixel = unvisited.back();
            unvisited.pop_back();
            area.push_back(pixel);
            lowest = std::min(lowest, level[pixel]);
            highest = std::max(highest, level[pixel]);
            const int x = static_cast<int>(pixel % kWidth), y = static_cast<int>(pixel / kWidth);
            for (const auto& [nx, ny] :
                 {std::pair{x - 1, y}, std::pair{x + 1, y}, std::pair{x, y - 1}, std::pair{x, y + 1}}) {
                if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
                const std::size_t next = at(nx, ny);
                if (level[next] == kUnsmooth || lattice[next] != nullptr) continue;
                lattice[next] = ownLattice(next);
                unvisited.push_back(next);
            }
        }
        if (highest - lowest <= kFlatSpan) continue;
        for (const std::size_t pixel : area)
            lattice[pixel] = &kGradientLattices[static_cast<std::size_t>(level[pixel])];
    }
    return lattice;
}

// Smooth areas take their lattices (smoothLattices()); the inside of each
// such area, where every pixel near takes the same lattice, stays as it is,
// and the search starts from Floyd-Steinberg everywhere else, joining the
// lattices to each other and to the detail. Then the measure itself has the
// last word over the whole doodle (SimilaritySearch.hpp).
}  // namespace

void drawBest(const Tones& tones, Doodle& doodle) {
    floydSteinberg(tones, doodle);
    const std::vector<const Lattice*> lattice = smoothLattices(tones);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (const Lattice* here = lattice[at(x, y)]) doodle.at(x, y) = here->paperAt(x, y) ? 0 : 1;
        }
    }
    // How far from a pixel every pixel must take the same lattice for it to
    // stay (bench/README.md: "... inside one pixel away", as kSmooth).
    constexpr int kInside = 1;
    // Tones next to each other often share a lattice.
    const auto sameLattice = [](const Lattice* a, const Lattice* b) {
        return a != nullptr && b != nullptr && *a == *b;
    };
    std::vector<std::uint8_t> fixed(kDoodlePixelCount, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Lattice* here = lattice[at(x, y)];
            bool inside = here != nullptr;
            for (int dy = -kInside; dy <= kInside && inside; ++dy) {
                for (int dx = -kInside; dx <= kInside && inside; ++dx) {
                    inside = sameLattice(
                        here, lattice[at(std::clamp(x + dx, 0, kWidth - 1), std::clamp(y + dy, 0, kHeight - 1))]);
                }
            }
            fixed[at(x, y)] = inside;
        }
    }
    BinarySearch(tones, doodle, fixed).run();
    improveSimilarity(tones, doodle);
}

}  // namespace varnel
