#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "save/SaveLayout.hpp"

namespace varnel {

class FileStream;

// One block of a copy of the save data. The game keeps, for a block at
// offset off (within its copy) of length len: a CRC-16 over [off, off+len)
// at off+len+2, behind a 2-byte write counter, and the same CRC in the
// checksum table at tableOffset + 2 * index. The table itself is the last
// block; its own checksum is at tableOffset + tableChecksumLength + 14.
struct SaveBlock {
    std::uint32_t offset;
    std::uint32_t length;
};

// Every block of one copy, in table order, the checksum table last.
std::vector<SaveBlock> BlocksOf(GamePair pair);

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
