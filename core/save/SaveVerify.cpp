/*
 * Checks a later-game save's CRC-16s: verifySave reads each copy into one reused buffer, and
 * verifyCopy compares every block's stored checksums and the table checksum.
 */
#include "save/SaveVerify.hpp"

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/Crc16.hpp"

namespace varnel {

CopyReport verifyCopy(std::span<const std::uint8_t> bytes, const SaveLayout& layout) {
    const std::span<const SaveBlock> blocks = layout.blocks;
    CopyReport report;
    // Stopping at i + 1 skips the last block, the table, whose checksum lies 14 bytes after it
    // rather than behind a counter.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        const SaveBlock& block = blocks[i];
        const std::uint16_t crc = crc16Ccitt(bytes.subspan(block.offset, block.length));
        // The same CRC is checked at both places it is stored; either may fail alone.
        if (readU16le(bytes, blockChecksumOffset(block)) != crc) report.badBlocks.push_back(i);
        if (readU16le(bytes, tableEntryOffset(layout, i)) != crc) report.badTableEntries.push_back(i);
    }
    const std::uint16_t tableCrc = crc16Ccitt(bytes.subspan(layout.tableOffset(), layout.tableChecksumLength()));
    report.tableChecksumHolds = readU16le(bytes, tableChecksumOffset(layout)) == tableCrc;
    return report;
}

std::vector<CopyReport> verifySave(FileStream& file, GamePair pair) {
    const SaveLayout& layout = layoutOf(pair);
    std::vector<CopyReport> reports;
    std::vector<std::uint8_t> copy(copyExtent(layout));
    for (std::uint32_t index = 0; index < kSaveCopyCount; ++index) {
        file.seek(copyOffset(layout, index), SeekFrom::Begin);
        // A short read raises rather than verifying part of a copy.
        if (file.read(copy) != copy.size()) throw FileError(file.path(), FileErrorKind::UnexpectedEnd);
        reports.push_back(verifyCopy(copy, layout));
    }
    return reports;
}

}  // namespace varnel
