#include "save/GeneralBlock.hpp"

#include <algorithm>
#include <utility>

#include "format/ByteOrder.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/Crc16.hpp"
#include "save/DoodleBlock.hpp"

namespace varnel {

namespace {

bool footerNamesFamily(std::span<const std::uint8_t> footer, const GeneralBlockLayout& layout) {
    const std::uint32_t magic = readU32le(footer, layout.magicOffset());
    return readU32le(footer, layout.sizeFieldOffset()) == layout.blockSize &&
           std::find(kGeneralBlockMagics.begin(), kGeneralBlockMagics.end(), magic) != kGeneralBlockMagics.end();
}

// The footer's counters as one number that orders the copies.
std::uint64_t countersOf(std::span<const std::uint8_t> save, const GeneralBlockLayout& layout, std::uint32_t copy) {
    const auto footer = static_cast<std::size_t>(generalCopyOffset(copy) + layout.footerOffset());
    // A copy beyond the end of the file has no counters.
    if (save.size() < footer + layout.footerSize) return 0;
    std::uint64_t counters = 0;
    for (std::uint32_t i = 0; i < layout.counterCount; ++i)
        counters = (counters << 32) | readU32le(save, footer + 4 * i);
    return counters;
}

bool holdsOnly(std::span<const std::uint8_t> bytes, std::uint8_t value) {
    return std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; });
}

CopyState stateOf(std::span<const std::uint8_t> save, const GeneralBlockLayout& layout, std::uint32_t copy) {
    const auto base = static_cast<std::size_t>(generalCopyOffset(copy));
    if (save.size() < base + layout.blockSize) return CopyState::Erased;
    const std::span<const std::uint8_t> block = save.subspan(base, layout.blockSize);
    if (hasGeneralFooter(save, layout, copy) &&
        crc16Ccitt(block.first(layout.footerOffset())) == readU16le(block, layout.checksumOffset())) {
        return CopyState::Whole;
    }
    if (holdsOnly(block, 0xFF) || holdsOnly(block, 0x00)) return CopyState::Erased;
    return CopyState::Damaged;
}

// Of the copies that pass, the one the game would take: higher counters, the
// first on a tie.
template <typename Passes>
std::optional<std::uint32_t> latest(std::span<const std::uint8_t> save, const GeneralBlockLayout& layout,
                                    Passes passes) {
    std::optional<std::uint32_t> best;
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        if (!passes(copy)) continue;
        if (!best || countersOf(save, layout, copy) > countersOf(save, layout, *best)) best = copy;
    }
    return best;
}

}  // namespace

bool hasGeneralFooter(std::span<const std::uint8_t> save, const GeneralBlockLayout& layout, std::uint32_t copy) {
    const auto base = static_cast<std::size_t>(generalCopyOffset(copy));
    if (save.size() < base + layout.blockSize) return false;
    return footerNamesFamily(save.subspan(base + layout.footerOffset(), layout.footerSize), layout);
}

GeneralCopies examineGeneralCopies(std::span<const std::uint8_t> save, const GeneralBlockLayout& layout) {
    GeneralCopies copies;
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) copies.states[copy] = stateOf(save, layout, copy);
    copies.current = latest(save, layout, [&](std::uint32_t copy) { return copies.states[copy] == CopyState::Whole; });
    return copies;
}

std::vector<std::uint32_t> GeneralCopies::writeOrder() const {
    std::vector<std::uint32_t> order;
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        if (states[copy] == CopyState::Whole && copy != current) order.push_back(copy);
    }
    if (current) order.push_back(*current);
    return order;
}

std::vector<GamePair> generalFamiliesOfSave(FileStream& file) {
    const std::uint64_t size = file.size();
    std::vector<GamePair> families;
    for (const GeneralBlockLayout& layout : kGeneralBlockLayouts) {
        if (size < static_cast<std::uint64_t>(endOfGeneralBlocks(layout))) continue;
        // Only the footers are read.
        std::vector<std::uint8_t> footer(layout.footerSize);
        for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
            file.seek(generalCopyOffset(copy) + layout.footerOffset(), SeekFrom::Begin);
            if (file.read(footer) != footer.size()) throw FileError(file.path(), FileErrorKind::UnexpectedEnd);
            if (footerNamesFamily(footer, layout)) {
                families.push_back(layout.family);
                break;
            }
        }
    }
    return families;
}

std::vector<std::uint8_t> readGeneralBlocks(FileStream& file, const GeneralBlockLayout& layout) {
    std::vector<std::uint8_t> save(static_cast<std::size_t>(endOfGeneralBlocks(layout)));
    file.seek(0, SeekFrom::Begin);
    if (file.read(save) != save.size()) throw FileError(file.path(), FileErrorKind::UnexpectedEnd);
    return save;
}

Doodle readGeneralBlockDoodle(FileStream& file, const GeneralBlockLayout& layout) {
    // The copies whose footers name the family, the higher counters first:
    // the first whole one is the copy the game loads, and the others need
    // not be read at all. When none is whole, the first is shown.
    const auto readAt = [&file](std::int64_t at, std::span<std::uint8_t> bytes) {
        file.seek(at, SeekFrom::Begin);
        if (file.read(bytes) != bytes.size()) throw FileError(file.path(), FileErrorKind::UnexpectedEnd);
    };
    std::vector<std::pair<std::uint64_t, std::uint32_t>> footed;  // counters, copy
    std::vector<std::uint8_t> footer(layout.footerSize);
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        readAt(generalCopyOffset(copy) + layout.footerOffset(), footer);
        if (!footerNamesFamily(footer, layout)) continue;
        std::uint64_t counters = 0;
        for (std::uint32_t i = 0; i < layout.counterCount; ++i) counters = (counters << 32) | readU32le(footer, 4 * i);
        footed.emplace_back(counters, copy);
    }
    std::stable_sort(footed.begin(), footed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::uint32_t shown = footed.empty() ? 0 : footed.front().second;
    std::vector<std::uint8_t> block(layout.blockSize);
    for (const auto& [counters, copy] : footed) {
        readAt(generalCopyOffset(copy), block);
        if (crc16Ccitt(std::span(block).first(layout.footerOffset())) == readU16le(block, layout.checksumOffset())) {
            shown = copy;
            break;
        }
    }
    DoodleBlock doodle{};
    readAt(generalDoodleOffset(layout, shown), doodle);
    return decodeDoodleBlock(doodle);
}

}  // namespace varnel
