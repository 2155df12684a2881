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

// Checks every checksum of both copies of a save of the given pair. The file
// must hold the whole of both copies (see SaveCheck for telling that first).
std::vector<CopyReport> VerifySave(FileStream& file, GamePair pair);

}  // namespace varnel
