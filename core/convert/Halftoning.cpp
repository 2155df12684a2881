#include "convert/Halftoning.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "convert/BlueNoiseMask.hpp"

namespace varnel {

namespace {

constexpr int kWidth = kDoodleWidth;
constexpr int kHeight = kDoodleHeight;

std::size_t at(int x, int y) { return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x); }

// One neighbour that a pixel's error goes to, as a share of sixteenths or eighths.
struct Share {
    int dx;
    int dy;
    float weight;
};

// Error diffusion row by row with the given shares; a serpentine scan runs
// every other row from right to left, mirroring the shares.
template <std::size_t N>
void diffuse(const Tones& tones, const std::array<Share, N>& shares, bool serpentine, Doodle& doodle) {
    // Rows with room for the shares beyond the doodle's edges.
    constexpr int kMargin = 2;
    constexpr int kStride = kWidth + 2 * kMargin;
    std::array<float, static_cast<std::size_t>(kStride) * (kHeight + kMargin)> work{};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) work[static_cast<std::size_t>(y * kStride + x + kMargin)] = tones[at(x, y)];
    }
    for (int y = 0; y < kHeight; ++y) {
        const bool backwards = serpentine && (y & 1) != 0;
        for (int i = 0; i < kWidth; ++i) {
            const int x = backwards ? kWidth - 1 - i : i;
            float& value = work[static_cast<std::size_t>(y * kStride + x + kMargin)];
            const bool paper = value >= 0.5f;
            doodle.at(x, y) = paper ? 0 : 1;
            const float error = value - (paper ? 1.0f : 0.0f);
            for (const Share& share : shares) {
                const int dx = backwards ? -share.dx : share.dx;
                work[static_cast<std::size_t>((y + share.dy) * kStride + x + dx + kMargin)] += error * share.weight;
            }
        }
    }
}

void floydSteinberg(const Tones& tones, Doodle& doodle) {
    constexpr std::array<Share, 4> kShares{{{1, 0, 7 / 16.0f}, {-1, 1, 3 / 16.0f}, {0, 1, 5 / 16.0f}, {1, 1, 1 / 16.0f}}};
    diffuse(tones, kShares, true, doodle);
}

// Atkinson's six neighbours in equal shares, two of them two pixels away,
// which gives its crisp, open texture. His own shares of an eighth each
// drop a quarter of the error, and with it the darkest and lightest tones;
// here the whole error goes on, so that every tone keeps its share of ink.
void atkinson(const Tones& tones, Doodle& doodle) {
    constexpr float kSixth = 1 / 6.0f;
    constexpr std::array<Share, 6> kShares{
        {{1, 0, kSixth}, {2, 0, kSixth}, {-1, 1, kSixth}, {0, 1, kSixth}, {1, 1, kSixth}, {0, 2, kSixth}}};
    diffuse(tones, kShares, false, doodle);
}

// A pixel is paper where its tone is above the mask's threshold there, the
// thresholds being the ranks 0 to count - 1 spread over (0, 1).
template <typename Rank>
void threshold(const Tones& tones, int size, int count, Rank rank, Doodle& doodle) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float limit = (static_cast<float>(rank(x % size, y % size)) + 0.5f) / static_cast<float>(count);
            doodle.at(x, y) = tones[at(x, y)] > limit ? 0 : 1;
        }
    }
}

// Direct binary search: starting from Floyd-Steinberg, ink and paper are
// toggled, or swapped with a neighbour, wherever that brings the doodle
// closer to the tones as the eye sees both, through a Gaussian blur. The
// error is kept as its correlation with the blur's autocorrelation, so that
// weighing a change costs a few reads and making one a small patch of adds.
class BinarySearch {
public:
    explicit BinarySearch(const Tones& tones, Doodle& doodle) : m_doodle(doodle) {
        // The eye's blur: a Gaussian of sigma 1 doodle pixel, and its
        // autocorrelation, the pattern by which a change moves the error.
        constexpr double kSigma = 1.0;
        std::array<double, kBlurSize * kBlurSize> blur{};
        double total = 0.0;
        for (int dy = -kBlurRadius; dy <= kBlurRadius; ++dy) {
            for (int dx = -kBlurRadius; dx <= kBlurRadius; ++dx) {
                const double value = std::exp(-(dx * dx + dy * dy) / (2 * kSigma * kSigma));
                blur[static_cast<std::size_t>((dy + kBlurRadius) * kBlurSize + dx + kBlurRadius)] = value;
                total += value;
            }
        }
        for (double& value : blur) value /= total;
        std::array<double, kReach * kReach> correlation{};
        for (std::size_t a = 0; a < blur.size(); ++a) {
            for (std::size_t b = 0; b < blur.size(); ++b) {
                const int dx = static_cast<int>(b % kBlurSize) - static_cast<int>(a % kBlurSize);
                const int dy = static_cast<int>(b / kBlurSize) - static_cast<int>(a / kBlurSize);
                correlation[static_cast<std::size_t>((dy + kReachRadius) * kReach + dx + kReachRadius)] +=
                    blur[a] * blur[b];
            }
        }
        for (std::size_t i = 0; i < correlation.size(); ++i) m_correlation[i] = static_cast<float>(correlation[i]);

        m_ink.resize(kDoodlePixelCount);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool ink = doodle.at(x, y) != 0;
                m_ink[at(x, y)] = ink;
                change(x, y, (ink ? 0.0f : 1.0f) - tones[at(x, y)]);
            }
        }
    }

    void run() {
        constexpr int kMostPasses = 8;
        const float self = correlationAt(0, 0);
        for (int pass = 0; pass < kMostPasses; ++pass) {
            int changes = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // +1 turns ink to paper, -1 paper to ink.
                    const float step = m_ink[at(x, y)] ? 1.0f : -1.0f;
                    const float here = error(x, y);
                    float best = 2 * step * here + self;
                    int bestX = -1;
                    int bestY = -1;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx;
                            const int ny = y + dy;
                            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
                            if (m_ink[at(nx, ny)] == m_ink[at(x, y)]) continue;
                            const float swap = 2 * step * (here - error(nx, ny)) + 2 * self - 2 * correlationAt(dx, dy);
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
    static constexpr int kBlurRadius = 3;
    static constexpr int kBlurSize = 2 * kBlurRadius + 1;
    static constexpr int kReachRadius = 2 * kBlurRadius;
    static constexpr int kReach = 2 * kReachRadius + 1;
    static constexpr int kStride = kWidth + 2 * kReachRadius;

    float correlationAt(int dx, int dy) const {
        return m_correlation[static_cast<std::size_t>((dy + kReachRadius) * kReach + dx + kReachRadius)];
    }
    float error(int x, int y) const {
        return m_error[static_cast<std::size_t>((y + kReachRadius) * kStride + x + kReachRadius)];
    }
    void change(int x, int y, float amount) {
        for (int dy = -kReachRadius; dy <= kReachRadius; ++dy) {
            float* row = &m_error[static_cast<std::size_t>((y + dy + kReachRadius) * kStride + x + kReachRadius)];
            const float* weights = &m_correlation[static_cast<std::size_t>((dy + kReachRadius) * kReach + kReachRadius)];
            for (int dx = -kReachRadius; dx <= kReachRadius; ++dx) row[dx] += amount * weights[dx];
        }
    }
    void flip(int x, int y, float step) {
        m_ink[at(x, y)] = !m_ink[at(x, y)];
        change(x, y, step);
    }

    Doodle& m_doodle;
    std::array<float, kReach * kReach> m_correlation{};
    // The error, paper minus tone, correlated with the autocorrelation; with
    // a margin where changes near the edges reach.
    std::vector<float> m_error = std::vector<float>(static_cast<std::size_t>(kStride) * (kHeight + 2 * kReachRadius));
    std::vector<bool> m_ink;
};

void best(const Tones& tones, Doodle& doodle) {
    floydSteinberg(tones, doodle);
    BinarySearch(tones, doodle).run();
}

int bayerRank(int x, int y) {
    // The bits of x ^ y and y interleaved, most significant from the lowest.
    int rank = 0;
    const int mixed = x ^ y;
    for (int bit = 0; bit < 3; ++bit) {
        rank |= ((mixed >> bit) & 1) << (5 - 2 * bit);
        rank |= ((y >> bit) & 1) << (4 - 2 * bit);
    }
    return rank;
}

}  // namespace

void halftone(ConversionMethod method, const Tones& tones, Doodle& doodle) {
    switch (method) {
    case ConversionMethod::Thresholds:
    case ConversionMethod::FloydSteinberg:
        floydSteinberg(tones, doodle);
        return;
    case ConversionMethod::Best:
        best(tones, doodle);
        return;
    case ConversionMethod::Atkinson:
        atkinson(tones, doodle);
        return;
    case ConversionMethod::Ordered:
        threshold(tones, 8, 64, bayerRank, doodle);
        return;
    case ConversionMethod::BlueNoise:
        threshold(tones, kBlueNoiseSize, kBlueNoiseSize * kBlueNoiseSize,
                  [](int x, int y) { return kBlueNoiseMask[static_cast<std::size_t>(y * kBlueNoiseSize + x)]; }, doodle);
        return;
    }
}

}  // namespace varnel
