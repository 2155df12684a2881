#pragma once

namespace varnel {

// The ordered method's 8 x 8 threshold lattice: each pixel's rank, 0 to 63,
// repeating across the doodle. A tone of paper share t puts paper where t
// lies above (rank + 1/2) / 64. The drawing patterns take their tones from
// the same lattice, so a drawn shade matches a converted one.
inline constexpr int kOrderedSize = 8;
inline constexpr int kOrderedRanks = kOrderedSize * kOrderedSize;

constexpr int orderedRank(int x, int y) {
    // The bits of x ^ y and y interleaved, most significant from the lowest.
    int rank = 0;
    const int mixed = x ^ y;
    for (int bit = 0; bit < 3; ++bit) {
        rank |= ((mixed >> bit) & 1) << (5 - 2 * bit);
        rank |= ((y >> bit) & 1) << (4 - 2 * bit);
    }
    return rank;
}

}  // namespace varnel
