#include "save/SaveWriter.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"
#include "save/Crc16.hpp"
#include "save/DoodleBlock.hpp"
#include "save/GeneralBlock.hpp"
#include "save/SaveVerify.hpp"

namespace varnel {

namespace {

// A stretch of the file that a write puts down in one call.
struct Run {
    std::int64_t offset;
    std::int64_t length;
};

// What one copy's write covers: the doodle block up to its checksum, and the
// table from the doodle's entry to the table checksum. The bytes between the
// changed ones (the 88 bytes after the block, the write counter, the other
// entries, the table's footer) go back as they were, so that each copy takes
// two writes and not four. In a general block, the doodle and the checksum
// at the block's end, far apart.
std::array<Run, 2> runsOfCopy(GamePair pair, std::uint32_t copy) {
    if (hasGeneralBlock(pair)) {
        const GeneralBlockLayout& layout = generalLayoutOf(pair);
        return {{
            {generalDoodleOffset(layout, copy), std::int64_t{kDoodleBlockSize}},
            {generalChecksumOffset(layout, copy), 2},
        }};
    }
    const SaveLayout& layout = layoutOf(pair);
    const std::int64_t base = copyOffset(layout, copy);
    const SaveBlock& block = layout.doodleBlock();
    const std::int64_t entry = tableEntryOffset(layout, kDoodleBlockIndex);
    return {{
        {base + block.offset, blockChecksumOffset(block) + 2 - block.offset},
        {base + entry, tableChecksumOffset(layout) + 2 - entry},
    }};
}

// One past the last byte a write reads or changes.
std::int64_t endOfWrite(GamePair pair) {
    return hasGeneralBlock(pair) ? endOfGeneralBlocks(generalLayoutOf(pair)) : endOfDoodleWrite(layoutOf(pair));
}

// The copies a write puts on the disk, in order. Of the later games' both
// copies, a damaged one goes first, so that a whole one stays whole for as
// long as can be: the game takes whichever copy is whole. Of the earlier
// games', only the whole copies, the older first, so that the one the game
// loads is whole until the other is on the disk. The patched save tells the
// order as the save did: whole copies stay whole, the others and the
// counters keep their bytes.
std::vector<std::uint32_t> writeOrder(GamePair pair, std::span<const std::uint8_t> patched,
                                      const std::vector<CopyReport>& before) {
    if (hasGeneralBlock(pair)) return examineGeneralCopies(patched, generalLayoutOf(pair)).writeOrder();
    if (before[0].allHold() && !before[1].allHold()) return {1, 0};
    return {0, 1};
}

CopyReport reportOf(CopyState state) {
    CopyReport report;
    report.tableChecksumHolds = true;
    if (state != CopyState::Whole) report.badBlocks.push_back(0);
    report.erased = state == CopyState::Erased;
    return report;
}

// The doodle into each whole copy of the general block, its checksum made
// anew; a copy that is not whole keeps every byte.
std::vector<CopyReport> patchGeneralBlocks(std::span<std::uint8_t> save, const Doodle& doodle,
                                           const GeneralBlockLayout& layout) {
    if (save.size() < static_cast<std::uint64_t>(endOfGeneralBlocks(layout))) {
        throw std::length_error("the save ends before the positions of a doodle write");
    }
    const GeneralCopies copies = examineGeneralCopies(save, layout);
    const DoodleBlock encoded = encodeDoodleBlock(doodle);
    std::vector<CopyReport> before;
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        before.push_back(reportOf(copies.states[copy]));
        if (copies.states[copy] != CopyState::Whole) continue;
        const std::span<std::uint8_t> block =
            save.subspan(static_cast<std::size_t>(generalCopyOffset(copy)), layout.blockSize);
        std::copy(encoded.begin(), encoded.end(), block.begin() + layout.doodleOffset);
        writeU16le(block, layout.checksumOffset(), crc16Ccitt(block.first(layout.footerOffset())));
    }
    return before;
}

}  // namespace

std::vector<CopyReport> patchSave(std::span<std::uint8_t> save, const Doodle& doodle, GamePair pair) {
    if (hasGeneralBlock(pair)) return patchGeneralBlocks(save, doodle, generalLayoutOf(pair));
    const SaveLayout& layout = layoutOf(pair);
    if (save.size() < static_cast<std::uint64_t>(endOfDoodleWrite(layout))) {
        throw std::length_error("the save ends before the positions of a doodle write");
    }
    const DoodleBlock encoded = encodeDoodleBlock(doodle);
    const SaveBlock& block = layout.doodleBlock();
    std::vector<CopyReport> before;
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        const auto base = static_cast<std::size_t>(copyOffset(layout, copy));
        const std::span<std::uint8_t> bytes = save.subspan(base, copyExtent(layout));
        before.push_back(verifyCopy(bytes, layout));
        // Each checksum covers what the one before it stored: doodle block,
        // block checksum (kept twice), table checksum.
        std::copy(encoded.begin(), encoded.end(), bytes.begin() + block.offset);
        const std::uint16_t blockCrc = crc16Ccitt(bytes.subspan(block.offset, block.length));
        writeU16le(bytes, blockChecksumOffset(block), blockCrc);
        writeU16le(bytes, tableEntryOffset(layout, kDoodleBlockIndex), blockCrc);
        const std::uint16_t tableCrc = crc16Ccitt(bytes.subspan(layout.tableOffset(), layout.tableChecksumLength()));
        // A table checksum that was wrong stays wrong, lest the write hide the
        // damage, unless the write made every entry of the table right.
        const std::uint16_t stored = readU16le(bytes, tableChecksumOffset(layout));
        if (before.back().tableChecksumHolds || verifyCopy(bytes, layout).badTableEntries.empty()) {
            writeU16le(bytes, tableChecksumOffset(layout), tableCrc);
        } else if (stored == tableCrc) {
            writeU16le(bytes, tableChecksumOffset(layout), static_cast<std::uint16_t>(~tableCrc));
        }
    }
    return before;
}

std::vector<CopyReport> writeDoodleToSave(FileStream& file, const Doodle& doodle, GamePair pair) {
    std::vector<std::uint8_t> save(static_cast<std::size_t>(endOfWrite(pair)));
    file.seek(0, SeekFrom::Begin);
    // The file was checked to hold all of it, so a short read means it
    // changed under us; stop rather than write checksums of bytes not there.
    if (file.read(save) != save.size()) throw FileError(file.path(), FileErrorKind::UnexpectedEnd);
    const std::vector<CopyReport> before = patchSave(save, doodle, pair);

    bool started = false;
    try {
        // The system writes cached pages back in any order: the first copy
        // written is on the disk before the second is touched, and the
        // second before success is told.
        for (const std::uint32_t copy : writeOrder(pair, save, before)) {
            for (const Run& run : runsOfCopy(pair, copy)) {
                file.seek(run.offset, SeekFrom::Begin);
                started = true;
                file.write(std::span(save).subspan(static_cast<std::size_t>(run.offset),
                                                   static_cast<std::size_t>(run.length)));
            }
            file.flush();
        }
    } catch (const FileError& error) {
        if (started) throw SavePartlyWritten(error);
        throw;
    }
    return before;
}

}  // namespace varnel
