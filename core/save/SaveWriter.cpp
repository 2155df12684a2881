#include "save/SaveWriter.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"
#include "save/Crc16.hpp"
#include "save/DoodleBlock.hpp"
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
// two writes and not four.
std::array<Run, 2> RunsOfCopy(const SaveLayout& layout, std::uint32_t copy) {
    const std::int64_t base = CopyOffset(layout, copy);
    const SaveBlock& block = layout.doodleBlock();
    const std::int64_t entry = TableEntryOffset(layout, kDoodleBlockIndex);
    return {{
        {base + block.offset, BlockChecksumOffset(block) + 2 - block.offset},
        {base + entry, TableChecksumOffset(layout) + 2 - entry},
    }};
}

}  // namespace

std::vector<CopyReport> PatchSave(std::span<std::uint8_t> save, const Doodle& doodle, GamePair pair) {
    const SaveLayout& layout = LayoutOf(pair);
    if (save.size() < static_cast<std::uint64_t>(EndOfDoodleWrite(layout))) {
        throw std::length_error("the save ends before the positions of a doodle write");
    }
    const DoodleBlock encoded = EncodeDoodleBlock(doodle);
    const SaveBlock& block = layout.doodleBlock();
    std::vector<CopyReport> before;
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        const auto base = static_cast<std::size_t>(CopyOffset(layout, copy));
        const std::span<std::uint8_t> bytes = save.subspan(base, CopyExtent(layout));
        before.push_back(VerifyCopy(bytes, layout));
        // Each checksum covers what the one before it stored: doodle block,
        // block checksum (kept twice), table checksum.
        std::copy(encoded.begin(), encoded.end(), bytes.begin() + block.offset);
        const std::uint16_t blockCrc = Crc16Ccitt(bytes.subspan(block.offset, block.length));
        WriteU16le(bytes, BlockChecksumOffset(block), blockCrc);
        WriteU16le(bytes, TableEntryOffset(layout, kDoodleBlockIndex), blockCrc);
        const std::uint16_t tableCrc = Crc16Ccitt(bytes.subspan(layout.tableOffset(), layout.tableChecksumLength()));
        // A table checksum that was wrong stays wrong, lest the write hide the
        // damage, unless the write made every entry of the table right.
        const std::uint16_t stored = ReadU16le(bytes, TableChecksumOffset(layout));
        if (before.back().tableChecksumHolds || VerifyCopy(bytes, layout).badTableEntries.empty()) {
            WriteU16le(bytes, TableChecksumOffset(layout), tableCrc);
        } else if (stored == tableCrc) {
            WriteU16le(bytes, TableChecksumOffset(layout), static_cast<std::uint16_t>(~tableCrc));
        }
    }
    return before;
}

std::vector<CopyReport> WriteDoodleToSave(FileStream& file, const Doodle& doodle, GamePair pair) {
    const SaveLayout& layout = LayoutOf(pair);
    std::vector<std::uint8_t> save(static_cast<std::size_t>(EndOfDoodleWrite(layout)));
    file.Seek(0, SeekFrom::Begin);
    // The file was checked to hold all of it, so a short read means it
    // changed under us; stop rather than write checksums of bytes not there.
    if (file.Read(save) != save.size()) throw FileError(file.Path(), FileErrorKind::UnexpectedEnd);
    const std::vector<CopyReport> before = PatchSave(save, doodle, pair);

    // A damaged copy goes first, so that a whole one stays whole for as long
    // as can be: the game takes whichever copy is whole.
    std::array<std::uint32_t, kSaveCopyCount> order{0, 1};
    if (before[0].AllHold() && !before[1].AllHold()) order = {1, 0};

    bool started = false;
    try {
        // The system writes cached pages back in any order: the first copy
        // written is on the disk before the second is touched, and the
        // second before success is told.
        for (const std::uint32_t copy : order) {
            for (const Run& run : RunsOfCopy(layout, copy)) {
                file.Seek(run.offset, SeekFrom::Begin);
                started = true;
                file.Write(std::span(save).subspan(static_cast<std::size_t>(run.offset),
                                                   static_cast<std::size_t>(run.length)));
            }
            file.Flush();
        }
    } catch (const FileError& error) {
        if (started) throw SavePartlyWritten(error);
        throw;
    }
    return before;
}

}  // namespace varnel
