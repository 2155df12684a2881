#pragma once

#include <array>

namespace varnel {

// A regular pattern of paper and ink for a smooth area of one tone: the
// pixels lie on the lines x + k y = s (mod n), and m of every n lines are
// paper, spread as evenly as they go. Seen through the eye's blur such a
// lattice is nearly flat, where any irregular pattern of the same share of
// ink leaves a faint mottle over the whole area.
struct Lattice {
    int n;
    int k;
    int m;
    bool paperAt(int x, int y) const {
        const int s = (x + k * y) % n;
        return (s + 1) * m / n > s * m / n;
    }
    friend bool operator==(const Lattice&, const Lattice&) = default;
};

// The lattice for each tone in 64ths: the one that looked most like a flat
// area of that tone (by blurred structural similarity) among those with n up
// to 20, or with one line in n for the two darkest tones; pure ink and paper
// at the ends. For the two lightest no lattice comes near what the search
// does there, and n is 0: those tones are left to the search
// (bench/README.md: "smooth areas drawn as the lattice of their tone and
// kept; search elsewhere" and "+ one line in 58 and in 24 for the two
// darkest tones"). No program here makes them again yet: the script
// beside the mask's maker makes kGradientLattices only.
// clang-format off
constexpr std::array<Lattice, 65> kLattices{{
    {1, 0, 0}, {58, 22, 1}, {24, 5, 1}, {15, 11, 1}, {15, 11, 1},
    {20, 7, 2}, {18, 15, 2}, {16, 11, 2}, {16, 11, 2}, {16, 11, 2},
    {18, 16, 3}, {18, 16, 3}, {20, 18, 4}, {20, 18, 4}, {15, 13, 3},
    {20, 18, 5}, {20, 18, 5}, {20, 14, 5}, {14, 12, 4}, {14, 12, 4},
    {12, 4, 4}, {18, 17, 6}, {18, 17, 6}, {3, 1, 1}, {5, 3, 2},
    {20, 17, 8}, {20, 18, 8}, {20, 3, 8}, {14, 9, 6}, {18, 15, 8},
    {18, 15, 8}, {18, 11, 9}, {20, 19, 10}, {18, 11, 9}, {18, 15, 10},
    {18, 15, 10}, {14, 12, 8}, {20, 3, 12}, {20, 18, 12}, {20, 18, 12},
    {5, 3, 3}, {3, 1, 2}, {18, 17, 12}, {18, 17, 12}, {12, 5, 8},
    {14, 12, 10}, {14, 12, 10}, {20, 14, 15}, {20, 18, 15}, {20, 18, 15},
    {15, 13, 12}, {20, 18, 16}, {20, 18, 16}, {18, 16, 15}, {18, 16, 15},
    {16, 13, 14}, {16, 13, 14}, {16, 13, 14}, {18, 12, 16}, {20, 3, 18},
    {15, 4, 14}, {15, 4, 14}, {0, 0, 0}, {0, 0, 0}, {1, 0, 1},
}};
// clang-format on

// The lattices of a gradient, where a smooth area's tones take three or more
// 64ths. Lattices for neighbouring tones that differ leave a seam at
// every step of tone, which shows far more than a share of paper a little
// off the tone; so here the fewest lattices serve every tone: each within
// 0.05 of the tone's share and within 0.01 of the best such lattice for it
// on a flat area, as core/convert/tools/choose_lattices.py chooses them
// and prints this table (bench/README.md: "shared lattices (within 0.05)
// in gradients only: ..."). They are the
// simple ones, 1/8, 1/5, 1/4, 1/3, 2/5, 1/2 and so on to 9/10, so that a
// gradient steps through a few plain textures. The darkest tones keep their
// own lattices, the lightest take plain paper.
// clang-format off
constexpr std::array<Lattice, 65> kGradientLattices{{
    {1, 0, 0}, {58, 22, 1}, {24, 5, 1}, {15, 11, 1}, {15, 11, 1}, {20, 7, 2}, {8, 3, 1}, {8, 3, 1}, {8, 3, 1},
    {8, 3, 1}, {5, 2, 1}, {5, 2, 1}, {5, 2, 1}, {5, 2, 1}, {5, 2, 1}, {4, 2, 1}, {4, 2, 1}, {4, 2, 1},
    {4, 2, 1}, {3, 1, 1}, {3, 1, 1}, {3, 1, 1}, {3, 1, 1}, {3, 1, 1}, {5, 2, 2}, {5, 2, 2}, {5, 2, 2},
    {5, 2, 2}, {5, 2, 2}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1},
    {5, 2, 3}, {5, 2, 3}, {5, 2, 3}, {5, 2, 3}, {3, 1, 2}, {3, 1, 2}, {3, 1, 2}, {3, 1, 2}, {3, 1, 2},
    {3, 1, 2}, {4, 2, 3}, {4, 2, 3}, {4, 2, 3}, {4, 2, 3}, {4, 2, 3}, {5, 2, 4}, {5, 2, 4}, {5, 2, 4},
    {5, 2, 4}, {6, 2, 5}, {6, 2, 5}, {8, 3, 7}, {8, 3, 7}, {8, 3, 7}, {10, 3, 9}, {1, 0, 1}, {1, 0, 1},
    {1, 0, 1}, {1, 0, 1},
}};
// clang-format on

}  // namespace varnel
