/*
 * Lists the checksummed blocks of one save copy for a game pair and checks every checksum in both
 * copies of a save. BlocksOf builds the list in table order. It starts with one leading block and
 * 24 blocks of 0xFF0 bytes spaced 0x1000 apart. The pair's own blocks come next, and the checksum
 * table comes last. VerifySave reads each copy into a single buffer, up to and including the table
 * checksum. For each block it recomputes the CRC-16, then compares it both with the value stored
 * behind the block and with the table entry. It records the mismatches in one CopyReport per copy,
 * in copy order.
 */
#include "save/SaveBlocks.hpp"

#include "platform/ByteOrder.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/Crc16.hpp"

namespace varnel {

namespace {

// Blocks 25 on, up to the table; blocks 0 to 24 are the same in both pairs.
//   offset  length
constexpr SaveBlock kBlackWhiteBlocks[] = {
    {0x18400, 0x9C0}, {0x18E00, 0x534}, {0x19400, 0x68},  {0x19500, 0x9C},  {0x19600, 0x1338},
    {0x1AA00, 0x7C4}, {0x1B200, 0xD54}, {0x1C000, 0x2C},  {0x1C100, 0x658}, {0x1C800, 0xA94},
    {0x1D300, 0x1AC}, {0x1D500, 0x3EC}, {0x1D900, 0x5C},  {0x1DA00, 0x1E0}, {0x1DC00, 0xA8},
    {0x1DD00, 0x460}, {0x1E200, 0x1400}, {0x1F700, 0x2A4}, {0x1FA00, 0x2DC}, {0x1FD00, 0x34C},
    {0x20100, 0x3EC}, {0x20500, 0xF8},  {0x20600, 0x2FC}, {0x20900, 0x94},  {0x20A00, 0x35C},
    {0x20E00, 0x1CC}, {0x21000, 0x168}, {0x21200, 0xEC},  {0x21300, 0x1B0}, {0x21500, 0x1C},
    {0x21600, 0x4D4}, {0x21B00, 0x34},  {0x21C00, 0x3C},  {0x21D00, 0x1AC}, {0x21F00, 0xB90},
    {0x22B00, 0x9C},  {0x22C00, 0x850}, {0x23500, 0x28},  {0x23600, 0x284}, {0x23900, 0x10},
    {0x23A00, 0x5C},  {0x23B00, 0x16C}, {0x23D00, 0x40},  {0x23E00, 0xFC},
};

// Same columns for the other pair. Its 48 blocks, against the first pair's 44, give a list of 74
// entries, and 74 × 2 bytes is the 148 bytes its table checksum covers; the first pair's 70
// entries give 140.
constexpr SaveBlock kBlackWhite2Blocks[] = {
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
};

// A block's stored CRC is read this far past its end. For example, block 0 ends at 0x3E0, so its
// CRC is read at 0x3E2.
constexpr std::uint32_t kBlockChecksumGap = 2;  // the write counter

}  // namespace

std::vector<SaveBlock> BlocksOf(GamePair pair) {
    std::vector<SaveBlock> blocks{{0x00000, 0x3E0}};
    // k = 0 gives 0x400 and k = 23 gives 0x17400. That last block's data, counter and CRC end at
    // 0x183F4, just before the pair's own blocks start at 0x18400.
    for (std::uint32_t k = 0; k < 24; ++k) blocks.push_back({0x400 + 0x1000 * k, 0xFF0});
    // Any pair other than BlackWhite takes the second table; GamePair has just these two values.
    if (pair == GamePair::BlackWhite) {
        blocks.insert(blocks.end(), std::begin(kBlackWhiteBlocks), std::end(kBlackWhiteBlocks));
    } else {
        blocks.insert(blocks.end(), std::begin(kBlackWhite2Blocks), std::end(kBlackWhite2Blocks));
    }
    const SaveLayout& layout = LayoutOf(pair);
    // The table goes last, so VerifySave can tell it apart from the data blocks by position alone.
    blocks.push_back({layout.tableOffset, layout.tableChecksumLength});
    return blocks;
}

std::vector<CopyReport> VerifySave(FileStream& file, GamePair pair) {
    const SaveLayout& layout = LayoutOf(pair);
    const std::vector<SaveBlock> blocks = BlocksOf(pair);
    std::vector<CopyReport> reports;
    // Each copy up to and including its table checksum, the last thing in it.
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(TableChecksumOffset(layout) + 2));
    // The same buffer serves both copies. For BlackWhite it holds 0x23F00 + 140 + 14 + 2 = 0x23F9C
    // bytes.
    for (std::uint32_t index = 0; index < kSaveCopyCount; ++index) {
        file.Seek(CopyOffset(layout, index), SeekFrom::Begin);
        // A short read throws, so a truncated file yields no reports at all.
        if (file.Read(copy) != copy.size()) throw FileError(file.Path(), FileErrorKind::UnexpectedEnd);

        CopyReport report;
        const std::span<const std::uint8_t> bytes(copy);
        // The condition i + 1 < size leaves out the table itself, whose checksum sits behind the
        // 14-byte gap and is checked after the loop.
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
            const SaveBlock& block = blocks[i];
            const std::uint16_t crc = Crc16Ccitt(bytes.subspan(block.offset, block.length));
            if (ReadU16le(bytes, block.offset + block.length + kBlockChecksumGap) != crc) {
                report.badBlocks.push_back(i);
            }
            // The table entry is compared with the computed CRC, not with the stored one, so a bad
            // stored CRC does not also flag a correct entry.
            if (ReadU16le(bytes, layout.tableOffset + 2 * i) != crc) report.badTableEntries.push_back(i);
        }
        const std::uint16_t tableCrc = Crc16Ccitt(bytes.subspan(layout.tableOffset, layout.tableChecksumLength));
        // The table checksum covers only its first tableChecksumLength bytes, one 2-byte entry per
        // block in the list.
        report.tableChecksumHolds =
            ReadU16le(bytes, layout.tableOffset + layout.tableChecksumLength + kTableChecksumGap) == tableCrc;
        reports.push_back(std::move(report));
    }
    return reports;
}

}  // namespace varnel
