#include "save/SaveCheck.hpp"

#include <vector>

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"
#include "save/Crc16.hpp"
#include "save/GeneralBlock.hpp"
#include "save/SaveVerify.hpp"

namespace varnel {

namespace {

// Whether the file is long enough for the pair and the checksum table of at
// least one of its copies verifies: what makes it a save of that pair. The
// other copy stands in for one that is damaged, which is what it is for.
bool isSaveOf(FileStream& file, std::uint64_t fileSize, const SaveLayout& layout) {
    if (fileSize < static_cast<std::uint64_t>(endOfDoodleWrite(layout))) return false;
    // The checksummed part of a table, then its footer up to and including
    // the stored table checksum.
    std::vector<std::uint8_t> table(tableChecksumOffset(layout) + 2 - layout.tableOffset());
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        file.seek(copyOffset(layout, copy) + layout.tableOffset(), SeekFrom::Begin);
        if (file.read(table) != table.size()) return false;
        const std::span<const std::uint8_t> covered(table.data(), layout.tableChecksumLength());
        if (crc16Ccitt(covered) == readU16le(table, table.size() - 2)) return true;
    }
    return false;
}

SaveCheck checkAgainst(FileStream& file, std::uint64_t fileSize, const SaveLayout& layout) {
    if (fileSize < static_cast<std::uint64_t>(endOfDoodleWrite(layout))) return SaveCheck::TooShort;
    if (!isSaveOf(file, fileSize, layout)) return SaveCheck::TableInvalid;
    for (const CopyReport& report : verifySave(file, layout.pair)) {
        if (report.allHold()) return SaveCheck::Ok;
    }
    return SaveCheck::BothCopiesDamaged;
}

SaveCheck checkAgainst(FileStream& file, std::uint64_t fileSize, const GeneralBlockLayout& layout) {
    if (fileSize < static_cast<std::uint64_t>(endOfGeneralBlocks(layout))) return SaveCheck::TooShort;
    const std::vector<std::uint8_t> save = readGeneralBlocks(file, layout);
    if (!hasGeneralFooter(save, layout, 0) && !hasGeneralFooter(save, layout, 1)) return SaveCheck::TableInvalid;
    return examineGeneralCopies(save, layout).current ? SaveCheck::Ok : SaveCheck::BothCopiesDamaged;
}

}  // namespace

SaveCheck checkSaveForWriting(FileStream& file, GamePair selected) {
    const std::uint64_t size = file.size();
    const SaveCheck result = hasGeneralBlock(selected) ? checkAgainst(file, size, generalLayoutOf(selected))
                                                       : checkAgainst(file, size, layoutOf(selected));
    if (result == SaveCheck::TooShort || result == SaveCheck::TableInvalid) {
        for (const GamePair game : pairsOfSave(file)) {
            if (game != selected) return SaveCheck::OtherPair;
        }
    }
    return result;
}

std::vector<GamePair> pairsOfSave(FileStream& file) {
    const std::uint64_t size = file.size();
    std::vector<GamePair> pairs;
    for (const SaveLayout& layout : kSaveLayouts) {
        if (isSaveOf(file, size, layout)) pairs.push_back(layout.pair);
    }
    const std::vector<GamePair> families = generalFamiliesOfSave(file);
    pairs.insert(pairs.end(), families.begin(), families.end());
    return pairs;
}

}  // namespace varnel
