#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "save/SaveLayout.hpp"

namespace varnel {

class FileStream;

struct CopyReport {
    bool tableChecksumHolds = false;
    std::vector<std::size_t> badBlocks;        // block checksum does not match the data
    std::vector<std::size_t> badTableEntries;  // table entry differs from the block's checksum
    // The earlier games' saves have one block, the general block, and no
    // table; a copy of it that holds nothing is erased, not damaged.
    bool erased = false;

    bool allHold() const { return tableChecksumHolds && badBlocks.empty() && badTableEntries.empty(); }
};

// The bytes of one copy, from its first byte up to and including its table
// checksum, the last thing in it.
constexpr std::size_t copyExtent(const SaveLayout& layout) {
    return static_cast<std::size_t>(tableChecksumOffset(layout) + 2);
}

// Checks every checksum of one copy held in memory, copyExtent() bytes from
// its first.
CopyReport verifyCopy(std::span<const std::uint8_t> copy, const SaveLayout& layout);

// Checks every checksum of both copies of a save of the given pair. The file
// must hold the whole of both copies (see SaveCheck for telling that first).
std::vector<CopyReport> verifySave(FileStream& file, GamePair pair);

}  // namespace varnel
