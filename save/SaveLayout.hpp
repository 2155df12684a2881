#pragma once

#include <array>
#include <cstdint>

#include "save/DoodleBlock.hpp"

namespace varnel {

enum class GamePair { BlackWhite2, BlackWhite };

// Where a game pair keeps what a doodle write touches. A save holds its data
// twice: the second copy lies copyStride bytes after the first, and each copy
// ends with a checksum table whose own checksum covers its first
// tableChecksumLength bytes.
struct SaveLayout {
    GamePair pair;
    const char* name;  // as the window's radio buttons name the pair
    std::uint32_t copyStride;
    std::uint32_t tableOffset;  // in the first copy
    std::uint32_t tableChecksumLength;
};

//   pair                   name       copyStride  tableOffset  tableChecksumLength
inline constexpr std::array<SaveLayout, 2> kSaveLayouts{{
    {GamePair::BlackWhite2, "黑2/白2", 0x26000, 0x25F00, 148},
    {GamePair::BlackWhite, "黑/白", 0x24000, 0x23F00, 140},
}};

constexpr const SaveLayout& LayoutOf(GamePair pair) {
    return pair == GamePair::BlackWhite ? kSaveLayouts[1] : kSaveLayouts[0];
}

constexpr GamePair OtherPair(GamePair pair) {
    return pair == GamePair::BlackWhite ? GamePair::BlackWhite2 : GamePair::BlackWhite;
}

// Positions inside one copy, the same for both pairs. The block checksum
// covers the doodle block and the 88 bytes after it; a 2-byte write counter
// that it does not cover sits between that range and the checksum.
inline constexpr std::uint32_t kSaveCopyCount = 2;
inline constexpr std::uint32_t kBlockChecksumRange = 0x658;
inline constexpr std::uint32_t kBlockChecksumOffset = 0x65A;  // from the block's start
// The doodle block is block 33 of the checksum table, two bytes an entry.
inline constexpr std::uint32_t kTableEntryOffset = 33 * 2;
// Between the checksummed part of the table and the table checksum: save
// count, file size, a constant and a zero, 14 bytes in all.
inline constexpr std::uint32_t kTableChecksumGap = 14;

constexpr std::int64_t CopyOffset(const SaveLayout& layout, std::uint32_t copy) {
    return std::int64_t{layout.copyStride} * copy;
}

constexpr std::int64_t TableChecksumOffset(const SaveLayout& layout) {
    return std::int64_t{layout.tableOffset} + layout.tableChecksumLength + kTableChecksumGap;
}

// One past the last byte that writing a doodle touches: the second copy's
// table checksum, which lies after everything else written.
constexpr std::int64_t EndOfDoodleWrite(const SaveLayout& layout) {
    return CopyOffset(layout, kSaveCopyCount - 1) + TableChecksumOffset(layout) + 2;
}

static_assert(EndOfDoodleWrite(kSaveLayouts[0]) == 0x4BFA4);
static_assert(EndOfDoodleWrite(kSaveLayouts[1]) == 0x47F9C);
static_assert(kDoodleBlockOffset + kBlockChecksumOffset + 2 < kSaveLayouts[1].tableOffset);

}  // namespace varnel
