#include "save/SaveVerify.hpp"

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/Crc16.hpp"

namespace varnel {

CopyReport VerifyCopy(std::span<const std::uint8_t> bytes, const SaveLayout& layout) {
    const std::span<const SaveBlock> blocks = layout.blocks;
    CopyReport report;
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        const SaveBlock& block = blocks[i];
        const std::uint16_t crc = Crc16Ccitt(bytes.subspan(block.offset, block.length));
        if (ReadU16le(bytes, BlockChecksumOffset(block)) != crc) report.badBlocks.push_back(i);
        if (ReadU16le(bytes, TableEntryOffset(layout, i)) != crc) report.badTableEntries.push_back(i);
    }
    const std::uint16_t tableCrc = Crc16Ccitt(bytes.subspan(layout.tableOffset(), layout.tableChecksumLength()));
    report.tableChecksumHolds = ReadU16le(bytes, TableChecksumOffset(layout)) == tableCrc;
    return report;
}

std::vector<CopyReport> VerifySave(FileStream& file, GamePair pair) {
    const SaveLayout& layout = LayoutOf(pair);
    std::vector<CopyReport> reports;
    std::vector<std::uint8_t> copy(CopyExtent(layout));
    for (std::uint32_t index = 0; index < kSaveCopyCount; ++index) {
        file.Seek(CopyOffset(layout, index), SeekFrom::Begin);
        if (file.Read(copy) != copy.size()) throw FileError(file.Path(), FileErrorKind::UnexpectedEnd);
        reports.push_back(VerifyCopy(copy, layout));
    }
    return reports;
}

}  // namespace varnel
