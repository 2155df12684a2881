#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveLayout.hpp"
#include "save/SaveWrite.hpp"

namespace varnel {

// A write's outcome in the user's language, the one wording that the window,
// varnel-cli and the page show: the message, then the lines that follow it
// (after a write, the game written for and each copy that was damaged).
struct WriteOutcomeText {
    std::string message;
    std::vector<std::string> lines;

    // The message and its lines, one a line.
    std::string joined() const;
};

// retryHint, translated already, ends a refusal that choosing another game
// would mend: the window and the page point at their radio buttons,
// varnel-cli at its option; empty, when the face has nothing to offer.
WriteOutcomeText writeOutcomeText(const SaveWriteOutcome& outcome, std::string_view retryHint);

// "块 33（0x1C100）、块 40（0x1D900）": table indices with the blocks' file offsets.
std::string blockListText(const std::vector<std::size_t>& indices, std::span<const SaveBlock> blocks,
                          std::int64_t copyOffset);

}  // namespace varnel
