#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "save/DoodleBlock.hpp"
#include "texts/Translatable.hpp"

namespace varnel {

// The games whose saves keep the doodle: the two pairs of the fifth
// generation, whose saves are tables of blocks, and the three families of the
// fourth, whose saves keep it in one general block.
enum class GamePair { BlackWhite2, BlackWhite, DiamondPearl, Platinum, HeartGoldSoulSilver };

// One block of a copy of the save data. For a block at offset off (within its
// copy) of length len the game keeps a CRC-16 over [off, off+len) at
// off+len+2, behind a 2-byte write counter, and the same CRC in the checksum
// table at tableOffset + 2 * index. The table is the last block; its own
// checksum covers its first length bytes and lies 14 bytes after them.
struct SaveBlock {
    std::uint32_t offset;
    std::uint32_t length;

    friend constexpr bool operator==(const SaveBlock&, const SaveBlock&) = default;
};

// Between a block and its checksum: the write counter.
inline constexpr std::uint32_t kBlockChecksumGap = 2;
// Between the checksummed part of the table and the table checksum: save
// count, file size, a constant and a zero, 14 bytes in all.
inline constexpr std::uint32_t kTableChecksumGap = 14;
inline constexpr std::size_t kDoodleBlockIndex = 33;

namespace detail {

// Blocks 0 to 24 are the same in both pairs; the rest follow them.
template <std::size_t N>
constexpr std::array<SaveBlock, 25 + N> withCommonBlocks(const std::array<SaveBlock, N>& rest) {
    std::array<SaveBlock, 25 + N> blocks{};
    blocks[0] = {0x00000, 0x3E0};
    for (std::uint32_t k = 0; k < 24; ++k) blocks[1 + k] = {0x400 + 0x1000 * k, 0xFF0};
    for (std::size_t i = 0; i < N; ++i) blocks[25 + i] = rest[i];
    return blocks;
}

}  // namespace detail

// Blocks 25 on, in table order; the last row is the checksum table.
//   offset  length
// clang-format off
inline constexpr auto kBlackWhiteBlocks = detail::withCommonBlocks(std::array<SaveBlock, 45>{{
    {0x18400, 0x9C0}, {0x18E00, 0x534}, {0x19400, 0x68},  {0x19500, 0x9C},  {0x19600, 0x1338},
    {0x1AA00, 0x7C4}, {0x1B200, 0xD54}, {0x1C000, 0x2C},  {0x1C100, 0x658}, {0x1C800, 0xA94},
    {0x1D300, 0x1AC}, {0x1D500, 0x3EC}, {0x1D900, 0x5C},  {0x1DA00, 0x1E0}, {0x1DC00, 0xA8},
    {0x1DD00, 0x460}, {0x1E200, 0x1400}, {0x1F700, 0x2A4}, {0x1FA00, 0x2DC}, {0x1FD00, 0x34C},
    {0x20100, 0x3EC}, {0x20500, 0xF8},  {0x20600, 0x2FC}, {0x20900, 0x94},  {0x20A00, 0x35C},
    {0x20E00, 0x1CC}, {0x21000, 0x168}, {0x21200, 0xEC},  {0x21300, 0x1B0}, {0x21500, 0x1C},
    {0x21600, 0x4D4}, {0x21B00, 0x34},  {0x21C00, 0x3C},  {0x21D00, 0x1AC}, {0x21F00, 0xB90},
    {0x22B00, 0x9C},  {0x22C00, 0x850}, {0x23500, 0x28},  {0x23600, 0x284}, {0x23900, 0x10},
    {0x23A00, 0x5C},  {0x23B00, 0x16C}, {0x23D00, 0x40},  {0x23E00, 0xFC},
    {0x23F00, 0x8C},  // the checksum table
}});

inline constexpr auto kBlackWhite2Blocks = detail::withCommonBlocks(std::array<SaveBlock, 49>{{
    {0x18400, 0x9EC}, {0x18E00, 0x534}, {0x19400, 0xB0},  {0x19500, 0xA8},  {0x19600, 0x1338},
    {0x1AA00, 0x7C4}, {0x1B200, 0xD54}, {0x1C000, 0x94},  {0x1C100, 0x658}, {0x1C800, 0xA94},
    {0x1D300, 0x1AC}, {0x1D500, 0x3EC}, {0x1D900, 0x5C},  {0x1DA00, 0x1E0}, {0x1DC00, 0xA8},
    {0x1DD00, 0x460}, {0x1E200, 0x1400}, {0x1F700, 0x2A4}, {0x1FA00, 0xE0},  {0x1FB00, 0x34C},
    {0x1FF00, 0x4E0}, {0x20400, 0xF8},  {0x20500, 0x2FC}, {0x20800, 0x94},  {0x20900, 0x35C},
    {0x20D00, 0x1D4}, {0x20F00, 0x1E0}, {0x21100, 0xF0},  {0x21200, 0x1B4}, {0x21400, 0x4DC},
    {0x21900, 0x34},  {0x21A00, 0x3C},  {0x21B00, 0x1AC}, {0x21D00, 0xB90}, {0x22900, 0xAC},
    {0x22A00, 0x850}, {0x23300, 0x284}, {0x23600, 0x10},  {0x23700, 0xA8},  {0x23800, 0x16C},
    {0x23A00, 0x80},  {0x23B00, 0xFC},  {0x23C00, 0x16A8}, {0x25300, 0x498}, {0x25800, 0x60},
    {0x25900, 0xFC},  {0x25A00, 0x3E4}, {0x25E00, 0xF0},
    {0x25F00, 0x94},  // the checksum table
}});
// clang-format on

// Where a game pair keeps its data. A save holds it twice: the second copy
// lies copyStride bytes after the first. Every other position is read off
// the pair's block table.
struct SaveLayout {
    GamePair pair;
    const char* name;  // as the window's radio buttons name the pair
    std::uint32_t copyStride;
    std::span<const SaveBlock> blocks;  // one copy's blocks in table order, the table last

    constexpr const SaveBlock& table() const { return blocks.back(); }
    constexpr const SaveBlock& doodleBlock() const { return blocks[kDoodleBlockIndex]; }
    constexpr std::uint32_t tableOffset() const { return table().offset; }
    // The table checksum covers the table's entries, two bytes a block.
    constexpr std::uint32_t tableChecksumLength() const { return table().length; }
};

//   pair                   name       copyStride  blocks
inline constexpr std::array<SaveLayout, 2> kSaveLayouts{{
    {GamePair::BlackWhite2, VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "黑2/白2"), 0x26000, kBlackWhite2Blocks},
    {GamePair::BlackWhite, VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "黑/白"), 0x24000, kBlackWhiteBlocks},
}};

// Only for 黑/白 and 黑2/白2; the earlier games' saves have a
// GeneralBlockLayout.
constexpr const SaveLayout& layoutOf(GamePair pair) {
    return pair == GamePair::BlackWhite ? kSaveLayouts[1] : kSaveLayouts[0];
}

constexpr GamePair otherPair(GamePair pair) {
    return pair == GamePair::BlackWhite ? GamePair::BlackWhite2 : GamePair::BlackWhite;
}

inline constexpr std::uint32_t kSaveCopyCount = 2;

constexpr std::int64_t copyOffset(const SaveLayout& layout, std::uint32_t copy) {
    return std::int64_t{layout.copyStride} * copy;
}

// Within a copy: where a block's checksum and its table entry lie.
constexpr std::int64_t blockChecksumOffset(const SaveBlock& block) {
    return std::int64_t{block.offset} + block.length + kBlockChecksumGap;
}
constexpr std::int64_t tableEntryOffset(const SaveLayout& layout, std::size_t index) {
    return std::int64_t{layout.tableOffset()} + 2 * std::int64_t(index);
}
constexpr std::int64_t tableChecksumOffset(const SaveLayout& layout) {
    return blockChecksumOffset(layout.table()) - kBlockChecksumGap + kTableChecksumGap;
}

// One past the last byte that writing a doodle touches: the second copy's
// table checksum, which lies after everything else written.
constexpr std::int64_t endOfDoodleWrite(const SaveLayout& layout) {
    return copyOffset(layout, kSaveCopyCount - 1) + tableChecksumOffset(layout) + 2;
}

// The doodle block is the same block of both tables, and the table holds an
// entry for every block.
static_assert(kSaveLayouts[0].doodleBlock().offset == kDoodleBlockOffset);
static_assert(kSaveLayouts[1].doodleBlock().offset == kDoodleBlockOffset);
static_assert(kSaveLayouts[0].doodleBlock() == kSaveLayouts[1].doodleBlock());
static_assert(kSaveLayouts[0].tableChecksumLength() == 2 * kBlackWhite2Blocks.size());
static_assert(kSaveLayouts[1].tableChecksumLength() == 2 * kBlackWhiteBlocks.size());
static_assert(kSaveLayouts[0].doodleBlock().length >= kDoodleBlockSize);

// The fourth generation's saves hold their data twice, the second copy
// kGeneralCopyStride bytes after the first. Each copy begins with its general
// block, which ends with a footer: u32 counters (a save counter and a block
// counter, or one counter alone), u32 block size, u32 magic, the block id and
// the CRC-16 of the block's bytes before the footer, in the last two bytes.
// The doodle lies inside the general block. The two copies are no mirrors:
// the game loads the whole one whose counters are higher, and the other holds
// the game as it was one save earlier.
struct GeneralBlockLayout {
    GamePair family;
    const char* name;
    std::uint32_t blockSize;
    std::uint32_t footerSize;
    std::uint32_t counterCount;  // u32 counters at the footer's start, the first weighing most
    std::uint32_t doodleOffset;  // within the block

    constexpr std::uint32_t footerOffset() const { return blockSize - footerSize; }
    // Within the footer.
    constexpr std::uint32_t sizeFieldOffset() const { return 4 * counterCount; }
    constexpr std::uint32_t magicOffset() const { return sizeFieldOffset() + 4; }
    // Within the block.
    constexpr std::uint32_t checksumOffset() const { return blockSize - 2; }
};

inline constexpr std::uint32_t kGeneralCopyStride = 0x40000;
// The footer's magic; Korean saves have the second.
inline constexpr std::array<std::uint32_t, 2> kGeneralBlockMagics{0x20060623, 0x20070903};

//   family                         name         blockSize footer counters doodle
inline constexpr std::array<GeneralBlockLayout, 3> kGeneralBlockLayouts{{
    {GamePair::DiamondPearl, VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "钻石/珍珠"), 0xC100, 0x14, 2, 0x5904},
    {GamePair::Platinum, VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "白金"), 0xCF2C, 0x14, 2, 0x5BA8},
    {GamePair::HeartGoldSoulSilver, VARNEL_TRANSLATE_NOOP("varnel::UserTexts", "心金/魂银"), 0xF628, 0x10, 1, 0x4538},
}};

constexpr bool hasGeneralBlock(GamePair family) {
    return family != GamePair::BlackWhite && family != GamePair::BlackWhite2;
}

// Only for the fourth generation's families.
constexpr const GeneralBlockLayout& generalLayoutOf(GamePair family) {
    for (const GeneralBlockLayout& layout : kGeneralBlockLayouts) {
        if (layout.family == family) return layout;
    }
    return kGeneralBlockLayouts[0];
}

constexpr std::int64_t generalCopyOffset(std::uint32_t copy) { return std::int64_t{kGeneralCopyStride} * copy; }

// One past the last byte of the second copy's general block: what a save of
// the family holds at least.
constexpr std::int64_t endOfGeneralBlocks(const GeneralBlockLayout& layout) {
    return generalCopyOffset(kSaveCopyCount - 1) + layout.blockSize;
}

// The game's name, as the window and varnel-cli name it, marked for
// translation.
constexpr const char* gameName(GamePair game) {
    return hasGeneralBlock(game) ? generalLayoutOf(game).name : layoutOf(game).name;
}

// Every game, in the order a save is tried against them.
inline constexpr std::array<GamePair, 5> kAllGames{GamePair::BlackWhite2, GamePair::BlackWhite, GamePair::DiamondPearl,
                                                   GamePair::Platinum, GamePair::HeartGoldSoulSilver};

static_assert(kGeneralBlockLayouts[0].doodleOffset + kDoodleBlockSize <= kGeneralBlockLayouts[0].footerOffset());
static_assert(kGeneralBlockLayouts[1].doodleOffset + kDoodleBlockSize <= kGeneralBlockLayouts[1].footerOffset());
static_assert(kGeneralBlockLayouts[2].doodleOffset + kDoodleBlockSize <= kGeneralBlockLayouts[2].footerOffset());

}  // namespace varnel
