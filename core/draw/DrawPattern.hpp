#pragma once

#include <optional>
#include <string_view>

#include "convert/OrderedLattice.hpp"
#include "texts/Translatable.hpp"

namespace varnel {

// A 1-bit tone or texture the tools draw with. It is anchored to the
// doodle's own pixels, not to the stroke, so that two strokes meet without a
// seam. Inside a tool's footprint the pixels where the pattern takes the
// colour get the drawing colour, the others the other colour.
struct DrawPattern {
    enum class Kind { Tone, Checker, HorizontalLines, VerticalLines };

    const char* id;    // varnel-cli's and the page's name
    const char* name;  // as the user reads it; shown through translated()
    Kind kind;
    int colourRanks = 0;  // a tone: how many of the ordered lattice's ranks take the colour

    constexpr bool takesColourAt(int x, int y) const {
        switch (kind) {
            case Kind::Tone:
                return orderedRank(x & (kOrderedSize - 1), y & (kOrderedSize - 1)) >= kOrderedRanks - colourRanks;
            // The one-pixel checker is the 1/2 tone already; this one is of 2 x 2 squares.
            case Kind::Checker: return ((x >> 1) + (y >> 1)) % 2 == 0;
            case Kind::HorizontalLines: return y % 2 == 0;
            case Kind::VerticalLines: return x % 2 == 0;
        }
        return true;
    }
};

// The order of the faces' rows of patterns.
inline constexpr DrawPattern kDrawPatterns[] = {
    {"solid", VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "实色"), DrawPattern::Kind::Tone, kOrderedRanks},
    {"7/8", VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "7/8 色调"), DrawPattern::Kind::Tone, 7 * kOrderedRanks / 8},
    {"3/4", VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "3/4 色调"), DrawPattern::Kind::Tone, 3 * kOrderedRanks / 4},
    {"1/2", VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "1/2 色调"), DrawPattern::Kind::Tone, kOrderedRanks / 2},
    {"1/4", VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "1/4 色调"), DrawPattern::Kind::Tone, kOrderedRanks / 4},
    {"1/8", VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "1/8 色调"), DrawPattern::Kind::Tone, kOrderedRanks / 8},
    {"checker", VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "棋盘格"), DrawPattern::Kind::Checker},
    {"hlines", VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "横线"), DrawPattern::Kind::HorizontalLines},
    {"vlines", VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "竖线"), DrawPattern::Kind::VerticalLines},
};

inline constexpr int kSolidPattern = 0;

// The pattern's row, solid for an index outside the table.
const DrawPattern& drawPattern(int index);
// The index of the pattern of that id; nothing for any other text.
std::optional<int> drawPatternNamed(std::string_view id);

}  // namespace varnel
