#include "convert/ErrorDiffusion.hpp"

#include <array>
#include <cstddef>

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

}  // namespace

void floydSteinberg(const Tones& tones, Doodle& doodle) {
    constexpr std::array<Share, 4> kShares{
        {{1, 0, 7 / 16.0f}, {-1, 1, 3 / 16.0f}, {0, 1, 5 / 16.0f}, {1, 1, 1 / 16.0f}}};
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

}  // namespace varnel
