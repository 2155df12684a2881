#include "save/SaveVerify.hpp"

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/Crc16.hpp"

namespace varnel {

std::vector<CopyReport> VerifySave(FileStream& file, GamePair pair) {
    const SaveLayout& layout = LayoutOf(pair);
    const std::span<const SaveBlock> blocks = layout.blocks;
    std::vector<CopyReport> reports;
    // Each copy up to and including its table checksum, the last thing in it.
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(TableChecksumOffset(layout) + 2));
    for (std::uint32_t index = 0; index < kSaveCopyCount; ++index) {
        file.Seek(CopyOffset(layout, index), SeekFrom::Begin);
        if (file.Read(copy) != copy.size()) throw FileError(file.Path(), FileErrorKind::UnexpectedEnd);

        CopyReport report;
        const std::span<const std::uint8_t> bytes(copy);
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
            const SaveBlock& block = blocks[i];
            const std::uint16_t crc = Crc16Ccitt(bytes.subspan(block.offset, block.length));
            if (ReadU16le(bytes, BlockChecksumOffset(block)) != crc) {
                report.badBlocks.push_back(i);
            }
            if (ReadU16le(bytes, TableEntryOffset(layout, i)) != crc) report.badTableEntries.push_back(i);
        }
        const std::uint16_t tableCrc = Crc16Ccitt(bytes.subspan(layout.tableOffset(), layout.tableChecksumLength()));
        report.tableChecksumHolds = ReadU16le(bytes, TableChecksumOffset(layout)) == tableCrc;
        reports.push_back(std::move(report));
    }
    return reports;
}

}  // namespace varnel
