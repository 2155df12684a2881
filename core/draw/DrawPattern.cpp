/*
 * Looks up the pattern table by index, falling back to solid for an index outside it, or by id,
 * giving nothing when no id matches.
 */
#include "draw/DrawPattern.hpp"

#include <iterator>

namespace varnel {

const DrawPattern& drawPattern(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kDrawPatterns))) return kDrawPatterns[kSolidPattern];
    return kDrawPatterns[index];
}

std::optional<int> drawPatternNamed(std::string_view id) {
    for (int i = 0; i < static_cast<int>(std::size(kDrawPatterns)); ++i) {
        if (id == kDrawPatterns[i].id) return i;
    }
    return std::nullopt;
}

}  // namespace varnel
