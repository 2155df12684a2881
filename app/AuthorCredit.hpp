#pragma once

#include <array>
#include <string>

namespace varnel {

// The author's credit in the window's caption. It is held only scrambled, so
// that it appears in no list of the program's strings and a quick edit of the
// executable cannot put another name in the caption: each UTF-16 unit is
// lowered by its 1-based position, and a zero ends it.
inline constexpr std::array<char16_t, 8> kScrambledCredit{0x6D81, 0x9E24, 0x5DE2, 0x5746,
                                                          0x5EFB, 0x53CB, 0x7EBD, 0x0000};

inline constexpr std::size_t kCreditLength = 7;

// Raises each of the seven units by its position in 16-bit arithmetic; the
// credit ends at the first zero.
inline std::u16string unscrambleCredit(const std::array<char16_t, 8>& scrambled) {
    std::u16string credit;
    for (std::size_t i = 0; i < kCreditLength; ++i) {
        const auto unit = static_cast<char16_t>(scrambled[i] + i + 1);
        if (unit == 0) break;
        credit.push_back(unit);
    }
    return credit;
}

}  // namespace varnel
