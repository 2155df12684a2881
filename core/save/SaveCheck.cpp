#include "save/SaveCheck.hpp"

#include <vector>

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"
#include "save/Crc16.hpp"

namespace varnel {

namespace {

SaveCheck CheckAgainst(FileStream& file, std::uint64_t fileSize, const SaveLayout& layout) {
    if (fileSize < static_cast<std::uint64_t>(EndOfDoodleWrite(layout))) return SaveCheck::TooShort;

    // The checksummed part of the first copy's table, then its footer up to
    // and including the stored table checksum.
    std::vector<std::uint8_t> table(TableChecksumOffset(layout) + 2 - layout.tableOffset());
    file.Seek(layout.tableOffset(), SeekFrom::Begin);
    if (file.Read(table) != table.size()) return SaveCheck::TooShort;

    const std::span<const std::uint8_t> covered(table.data(), layout.tableChecksumLength());
    const std::uint16_t stored = ReadU16le(table, table.size() - 2);
    return Crc16Ccitt(covered) == stored ? SaveCheck::Ok : SaveCheck::TableInvalid;
}

}  // namespace

SaveCheck CheckSaveForWriting(FileStream& file, GamePair selected) {
    const std::uint64_t size = file.Size();
    const SaveCheck result = CheckAgainst(file, size, LayoutOf(selected));
    if (result != SaveCheck::Ok &&
        CheckAgainst(file, size, LayoutOf(OtherPair(selected))) == SaveCheck::Ok) {
        return SaveCheck::OtherPair;
    }
    return result;
}

std::vector<GamePair> PairsOfSave(FileStream& file) {
    std::vector<GamePair> pairs;
    for (const SaveLayout& layout : kSaveLayouts) {
        if (CheckSaveForWriting(file, layout.pair) == SaveCheck::Ok) pairs.push_back(layout.pair);
    }
    return pairs;
}

}  // namespace varnel
