#include "save/SaveCheck.hpp"

#include <vector>

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"
#include "save/Crc16.hpp"
#include "save/SaveVerify.hpp"

namespace varnel {

namespace {

// Whether the file is long enough for the pair and the checksum table of at
// least one of its copies verifies: what makes it a save of that pair. The
// other copy stands in for one that is damaged, which is what it is for.
bool IsSaveOf(FileStream& file, std::uint64_t fileSize, const SaveLayout& layout) {
    if (fileSize < static_cast<std::uint64_t>(EndOfDoodleWrite(layout))) return false;
    // The checksummed part of a table, then its footer up to and including
    // the stored table checksum.
    std::vector<std::uint8_t> table(TableChecksumOffset(layout) + 2 - layout.tableOffset());
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        file.Seek(CopyOffset(layout, copy) + layout.tableOffset(), SeekFrom::Begin);
        if (file.Read(table) != table.size()) return false;
        const std::span<const std::uint8_t> covered(table.data(), layout.tableChecksumLength());
        if (Crc16Ccitt(covered) == ReadU16le(table, table.size() - 2)) return true;
    }
    return false;
}

SaveCheck CheckAgainst(FileStream& file, std::uint64_t fileSize, const SaveLayout& layout) {
    if (fileSize < static_cast<std::uint64_t>(EndOfDoodleWrite(layout))) return SaveCheck::TooShort;
    if (!IsSaveOf(file, fileSize, layout)) return SaveCheck::TableInvalid;
    for (const CopyReport& report : VerifySave(file, layout.pair)) {
        if (report.AllHold()) return SaveCheck::Ok;
    }
    return SaveCheck::BothCopiesDamaged;
}

}  // namespace

SaveCheck CheckSaveForWriting(FileStream& file, GamePair selected) {
    const std::uint64_t size = file.Size();
    const SaveCheck result = CheckAgainst(file, size, LayoutOf(selected));
    if ((result == SaveCheck::TooShort || result == SaveCheck::TableInvalid) &&
        IsSaveOf(file, size, LayoutOf(OtherPair(selected)))) {
        return SaveCheck::OtherPair;
    }
    return result;
}

std::vector<GamePair> PairsOfSave(FileStream& file) {
    const std::uint64_t size = file.Size();
    std::vector<GamePair> pairs;
    for (const SaveLayout& layout : kSaveLayouts) {
        if (IsSaveOf(file, size, layout)) pairs.push_back(layout.pair);
    }
    return pairs;
}

}  // namespace varnel
