#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "save/SaveLayout.hpp"

namespace varnel {

class FileStream;

struct CopyReport {
    bool tableChecksumHolds = false;
    std::vector<std::size_t> badBlocks;      // block checksum does not match the data
    std::vector<std::size_t> badTableEntries;  // table entry differs from the block's checksum

    bool AllHold() const { return tableChecksumHolds && badBlocks.empty() && badTableEntries.empty(); }
};

// The bytes of one copy, from its first byte up to and including its table
// checksum, the last thing in it.
constexpr std::size_t CopyExtent(const SaveLayout& layout) {
    return static_cast<std::size_t>(TableChecksumOffset(layout) + 2);
}

// Checks every checksum of one copy held in memory, CopyExtent() bytes from
// its first.
CopyReport VerifyCopy(std::span<const std::uint8_t> copy, const SaveLayout& layout);

// Checks every checksum of both copies of a save of the given pair. The file
// must hold the whole of both copies (see SaveCheck for telling that first).
std::vector<CopyReport> VerifySave(FileStream& file, GamePair pair);

}  // namespace varnel
