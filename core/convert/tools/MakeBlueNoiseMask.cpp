// Writes the blue-noise mask of the blue-noise method as a C++ header: a
// 64 x 64 table of the ranks 0 to 4095, made by void and cluster. A pixel
// whose rank is below a tone's share of paper times 4096 is paper at that
// tone, and the paper pixels of every tone lie as evenly apart as the
// method can put them, with no pattern of a fixed period.
//
// The arithmetic is integer only, the Gaussian weights included, so that
// every compiler and machine writes the same mask.
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSize = 64;
constexpr int kCount = kSize * kSize;
// The reach of the energy that keeps pixels apart. Doodles of photographs
// scored best from 1.0 to 1.3, a little less at the usual 1.5 and less
// again beyond (bench/README.md, "the blue-noise mask's sigma").
constexpr double kSigma = 1.3;

// e^x for x <= 0 by its series at a halved argument squared back, in plain
// double arithmetic, which rounds the same everywhere.
double exponential(double x) {
    int halvings = 0;
    while (x < -0.5) {
        x /= 2;
        ++halvings;
    }
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < 30; ++n) {
        term *= x / n;
        sum += term;
    }
    for (int i = 0; i < halvings; ++i) sum *= sum;
    return sum;
}

// Energy that a pixel lends to a pixel dx, dy away on the torus: a Gaussian
// of sigma kSigma, as integers.
std::array<std::int64_t, kCount> gaussianWeights() {
    std::array<std::int64_t, kCount> weights{};
    for (int dy = 0; dy < kSize; ++dy) {
        for (int dx = 0; dx < kSize; ++dx) {
            const int wx = dx <= kSize / 2 ? dx : kSize - dx;
            const int wy = dy <= kSize / 2 ? dy : kSize - dy;
            const double r2 = static_cast<double>(wx * wx + wy * wy);
            weights[dy * kSize + dx] =
                static_cast<std::int64_t>(exponential(-r2 / (2 * kSigma * kSigma)) * (1 << 24) + 0.5);
        }
    }
    return weights;
}

class Pattern {
public:
    explicit Pattern(const std::array<std::int64_t, kCount>& weights) : m_weights(weights) {}

    bool at(int i) const { return m_on[i]; }
    int count() const { return m_count; }

    void set(int i, bool on) {
        if (m_on[i] == on) return;
        m_on[i] = on;
        m_count += on ? 1 : -1;
        const int x = i % kSize;
        const int y = i / kSize;
        for (int j = 0; j < kCount; ++j) {
            const int dx = (j % kSize - x + kSize) % kSize;
            const int dy = (j / kSize - y + kSize) % kSize;
            m_energy[j] += on ? m_weights[dy * kSize + dx] : -m_weights[dy * kSize + dx];
        }
    }

    // The set pixel with the most energy: the middle of the tightest cluster.
    int tightestCluster() const { return extreme(true, true); }
    // The clear pixel with the least energy: the middle of the largest void.
    int largestVoid() const { return extreme(false, false); }

private:
    int extreme(bool on, bool most) const {
        int best = -1;
        for (int i = 0; i < kCount; ++i) {
            if (m_on[i] != on) continue;
            if (best < 0 || (most ? m_energy[i] > m_energy[best] : m_energy[i] < m_energy[best])) best = i;
        }
        return best;
    }

    const std::array<std::int64_t, kCount>& m_weights;
    std::array<bool, kCount> m_on{};
    std::array<std::int64_t, kCount> m_energy{};
    int m_count = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-blue-noise-mask OUT.hpp\n");
        return 2;
    }
    const std::array<std::int64_t, kCount> weights = gaussianWeights();

    // A tenth of the pixels set at places of a fixed pseudo-random sequence,
    // then moved from clusters to voids until the pattern settles.
    Pattern start(weights);
    std::uint32_t seed = 0x2545F491u;
    while (start.count() < kCount / 10) {
        seed = seed * 1664525u + 1013904223u;
        start.set(static_cast<int>((seed >> 8) % kCount), true);
    }
    for (;;) {
        const int cluster = start.tightestCluster();
        start.set(cluster, false);
        const int gap = start.largestVoid();
        start.set(gap, true);
        if (gap == cluster) break;
    }

    std::vector<int> rank(kCount, -1);
    // Phase 1: the starting pixels take the ranks below their count, the
    // tightest cluster the highest of them.
    Pattern down = start;
    for (int r = start.count() - 1; r >= 0; --r) {
        const int cluster = down.tightestCluster();
        down.set(cluster, false);
        rank[cluster] = r;
    }
    // Phase 2: the largest voids are filled, up to half the pixels.
    Pattern up = start;
    int r = start.count();
    for (; r < kCount / 2; ++r) {
        const int gap = up.largestVoid();
        up.set(gap, true);
        rank[gap] = r;
    }
    // Phase 3: past half the clear pixels are the few, and the pattern is
    // read the other way round: each next rank goes to the tightest cluster
    // of clear pixels, judged by their own energy. (The clear pixel most
    // surrounded by set ones is the opposite, the most lonely clear pixel;
    // filling those first leaves the clear pixels in clumps, and the
    // highest ranks with them: a flat light grey came out in white blobs.)
    Pattern clear(weights);
    for (int i = 0; i < kCount; ++i) clear.set(i, !up.at(i));
    for (; r < kCount; ++r) {
        const int cluster = clear.tightestCluster();
        clear.set(cluster, false);
        rank[cluster] = r;
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Written by make-blue-noise-mask at build time.\n#pragma once\n\n#include <array>\n"
                 "#include <cstdint>\n\nnamespace varnel {\n\ninline constexpr int kBlueNoiseSize = %d;\n"
                 "// Row by row, the rank of each pixel from 0 to %d.\n"
                 "inline constexpr std::array<std::uint16_t, %d> kBlueNoiseMask{\n",
                 kSize, kCount - 1, kCount);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) std::fprintf(out, "%d,", rank[y * kSize + x]);
        std::fprintf(out, "\n");
    }
    std::fprintf(out, "};\n\n}  // namespace varnel\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
