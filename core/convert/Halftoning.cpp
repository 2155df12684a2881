#include "convert/Halftoning.hpp"

#include <algorithm>
#include <cstddef>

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

// Passes on three quarters of the error only, which keeps highlights and
// shadows clean.
void atkinson(const Tones& tones, Doodle& doodle) {
    constexpr float kEighth = 1 / 8.0f;
    constexpr std::array<Share, 6> kShares{
        {{1, 0, kEighth}, {2, 0, kEighth}, {-1, 1, kEighth}, {0, 1, kEighth}, {1, 1, kEighth}, {0, 2, kEighth}}};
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
    case ConversionMethod::Best:
        floydSteinberg(tones, doodle);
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
