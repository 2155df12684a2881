#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "doodle/Doodle.hpp"
#include "save/SaveLayout.hpp"

namespace varnel {

class FileStream;

// A copy of the general block is whole when its footer names the family and
// its checksum holds, erased when it holds nothing but 0xFF (or 0x00) bytes,
// and damaged otherwise. A save the game wrote once has one whole copy; the
// other is erased, or stale but whole.
enum class CopyState { Whole, Damaged, Erased };

struct GeneralCopies {
    std::array<CopyState, kSaveCopyCount> states{};
    // The copy the game loads: the whole one whose counters are higher, the
    // first on a tie; none when neither is whole.
    std::optional<std::uint32_t> current;

    // The copies a write puts the doodle into, in the order it writes them:
    // the older whole copy first, the current one last.
    std::vector<std::uint32_t> writeOrder() const;
};

// save: the file's bytes from its first; copies beyond its end are erased.
GeneralCopies examineGeneralCopies(std::span<const std::uint8_t> save, const GeneralBlockLayout& layout);

// Whether a copy's footer names the family: the family's block size and a
// magic where its footer keeps them. What tells a save's family.
bool hasGeneralFooter(std::span<const std::uint8_t> save, const GeneralBlockLayout& layout, std::uint32_t copy);

// The families the file is a save of: long enough for both copies, with a
// footer of the family in at least one of them.
std::vector<GamePair> generalFamiliesOfSave(FileStream& file);

// The file's bytes that a save of the family keeps its general blocks in,
// from the first; raises FileError when the file ends before them.
std::vector<std::uint8_t> readGeneralBlocks(FileStream& file, const GeneralBlockLayout& layout);

// The doodle a read shows: the current copy's, or when neither copy is whole
// that of the one whose footer names the family, the higher counters first,
// since a damaged copy may still hold the doodle. Reads no more of the file
// than it takes: the footers, and the blocks until a whole one.
Doodle readGeneralBlockDoodle(FileStream& file, const GeneralBlockLayout& layout);

// Where a copy's doodle and checksum lie in the file.
constexpr std::int64_t generalDoodleOffset(const GeneralBlockLayout& layout, std::uint32_t copy) {
    return generalCopyOffset(copy) + layout.doodleOffset;
}
constexpr std::int64_t generalChecksumOffset(const GeneralBlockLayout& layout, std::uint32_t copy) {
    return generalCopyOffset(copy) + layout.checksumOffset();
}

}  // namespace varnel
