#include "save/SaveWriter.hpp"

#include <array>
#include <vector>

#include "platform/ByteOrder.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/Crc16.hpp"
#include "save/DoodleBlock.hpp"

namespace varnel {

namespace {

void WriteU16(FileStream& file, std::uint16_t value) {
    std::array<std::uint8_t, 2> bytes{};
    WriteU16le(bytes, 0, value);
    file.Write(bytes);
}

// Reads exactly buffer.size() bytes. The file was checked to hold them, so a
// short read means it changed under us; stop rather than store a checksum of
// bytes that are not there.
void ReadExactly(FileStream& file, std::span<std::uint8_t> buffer) {
    if (file.Read(buffer) != buffer.size()) throw FileError(file.Path(), FileErrorKind::UnexpectedEnd);
}

// Each checksum is taken over what the file holds after the writes before it,
// so the order is fixed: doodle block, block checksum (stored twice), table
// checksum.
void WriteCopy(FileStream& file, const Doodle& doodle, const SaveLayout& layout, std::int64_t copy) {
    const std::int64_t blockStart = kDoodleBlockOffset + copy;
    file.Seek(blockStart, SeekFrom::Begin);
    for (std::size_t n = 0; n < kDoodleBlockSize; ++n) {
        const std::uint8_t value = EncodeDoodleBlockByte(doodle, n);
        file.Write(std::span(&value, 1));
    }

    const SaveBlock& block = layout.doodleBlock();
    std::vector<std::uint8_t> covered(block.length);
    file.Seek(blockStart, SeekFrom::Begin);
    ReadExactly(file, covered);
    const std::uint16_t blockCrc = Crc16Ccitt(covered);
    file.Seek(kBlockChecksumGap, SeekFrom::Current);
    WriteU16(file, blockCrc);

    file.Seek(TableEntryOffset(layout, kDoodleBlockIndex) + copy, SeekFrom::Begin);
    WriteU16(file, blockCrc);

    covered.resize(layout.tableChecksumLength());
    file.Seek(std::int64_t{layout.tableOffset()} + copy, SeekFrom::Begin);
    ReadExactly(file, covered);
    const std::uint16_t tableCrc = Crc16Ccitt(covered);
    file.Seek(kTableChecksumGap, SeekFrom::Current);
    WriteU16(file, tableCrc);
}

}  // namespace

void WriteDoodleToSave(FileStream& file, const Doodle& doodle, GamePair pair) {
    const SaveLayout& layout = LayoutOf(pair);
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        WriteCopy(file, doodle, layout, CopyOffset(layout, copy));
    }
}

}  // namespace varnel
