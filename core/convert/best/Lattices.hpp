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

// The lattice for each tone in 64ths, as core/convert/tools/choose_lattices.py
// chooses them and prints this table: of the lattices with n up to 20, or
// with one line in n up to 60 for the darkest tones, whose share of paper is
// within 0.027 of the tone, the one that looks most like a flat area of that
// tone (by blurred structural similarity) less its share's distance from the
// tone; pure ink and paper at the ends (bench/README.md: "flat areas'
// lattices as choose_lattices.py chooses them: ..."). For the two lightest
// no lattice comes near what the search does there, and n is 0: those tones
// are left to the search.
// clang-format off
constexpr std::array<Lattice, 65> kLattices{{
    {1, 0, 0}, {53, 8, 1}, {23, 5, 1}, {15, 4, 1}, {15, 4, 1},
    {10, 3, 1}, {9, 3, 1}, {8, 3, 1}, {8, 3, 1}, {8, 3, 1},
    {6, 2, 1}, {6, 2, 1}, {5, 2, 1}, {5, 2, 1}, {5, 2, 1},
    {4, 2, 1}, {4, 2, 1}, {4, 2, 1}, {7, 2, 2}, {7, 2, 2},
    {3, 1, 1}, {3, 1, 1}, {3, 1, 1}, {3, 1, 1}, {5, 2, 2},
    {5, 2, 2}, {5, 2, 2}, {5, 2, 2}, {7, 2, 3}, {9, 3, 4},
    {9, 3, 4}, {2, 1, 1}, {2, 1, 1}, {2, 1, 1}, {9, 3, 5},
    {9, 3, 5}, {7, 2, 4}, {5, 2, 3}, {5, 2, 3}, {5, 2, 3},
    {5, 2, 3}, {3, 1, 2}, {3, 1, 2}, {3, 1, 2}, {3, 1, 2},
    {7, 2, 5}, {7, 2, 5}, {4, 2, 3}, {4, 2, 3}, {4, 2, 3},
    {5, 2, 4}, {5, 2, 4}, {5, 2, 4}, {6, 2, 5}, {6, 2, 5},
    {6, 2, 5}, {8, 3, 7}, {8, 3, 7}, {9, 3, 8}, {10, 3, 9},
    {13, 5, 12}, {15, 4, 14}, {0, 0, 0}, {0, 0, 0}, {1, 0, 1},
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
    {1, 0, 0}, {53, 8, 1}, {23, 5, 1}, {15, 4, 1}, {15, 4, 1}, {10, 3, 1}, {8, 3, 1}, {8, 3, 1}, {8, 3, 1},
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
