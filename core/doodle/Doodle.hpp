#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace varnel {

inline constexpr int kDoodleWidth = 192;
inline constexpr int kDoodleHeight = 64;
inline constexpr std::size_t kDoodlePixelCount = std::size_t{kDoodleWidth} * kDoodleHeight;

// The doodle, one byte per pixel, stored column by column: pixel (x, y) is
// at x * 64 + y. 0 is paper (white); any other value is ink (black). Varnel
// itself only ever stores 0 and 1.
struct Doodle {
    std::array<std::uint8_t, kDoodlePixelCount> pixels{};

    static constexpr std::size_t indexOf(int x, int y) {
        return static_cast<std::size_t>(x) * kDoodleHeight + static_cast<std::size_t>(y);
    }
    std::uint8_t& at(int x, int y) { return pixels[indexOf(x, y)]; }
    std::uint8_t at(int x, int y) const { return pixels[indexOf(x, y)]; }
    bool isInk(int x, int y) const { return at(x, y) != 0; }

    friend bool operator==(const Doodle&, const Doodle&) = default;
};

}  // namespace varnel
