/*
 * Builds synthetic saves byte by byte and recomputes their checksums for the tests. published
 * turns the offset:length row strings into block lists that publishedLayoutOf builds once and
 * caches; makeSyntheticSave fills each block with seeded pseudo-random bytes, writes a counter and
 * a CRC after each one, mirrors the CRCs into the checksum table, adds the table's footer and
 * copies the first half over the second. The general-block functions do the same for the earlier
 * games' single block, one per copy, kGeneralStride apart. checksumFaults, doodleChecksumsHold and
 * generalChecksumHolds recompute checksums with crc16Bitwise, and asMegabyteDump and withDsvFooter
 * wrap a finished raw save.
 */
#include "support/SyntheticSave.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace varnel::testing {

namespace {

constexpr std::uint32_t kTableMagic = 0x31053527;

// Little-endian store through operator[], so at + 1 must already lie inside bytes; nothing grows
// the vector.
void putU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Low half first: 0x12345678 is put down as 78 56 34 12.
void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    putU16(bytes, at, static_cast<std::uint16_t>(value));
    putU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// Reads back what putU16 stored, low byte first.
std::uint16_t getU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Blocks 25 on, "offset:length" in hexadecimal, as the format's public
// description lists them; the last is the checksum table.
constexpr const char* kBlackWhiteRows =
    "18400:9C0 18E00:534 19400:68 19500:9C 19600:1338 1AA00:7C4 1B200:D54 1C000:2C "
    "1C100:658 1C800:A94 1D300:1AC 1D500:3EC 1D900:5C 1DA00:1E0 1DC00:A8 1DD00:460 "
    "1E200:1400 1F700:2A4 1FA00:2DC 1FD00:34C 20100:3EC 20500:F8 20600:2FC 20900:94 "
    "20A00:35C 20E00:1CC 21000:168 21200:EC 21300:1B0 21500:1C 21600:4D4 21B00:34 "
    "21C00:3C 21D00:1AC 21F00:B90 22B00:9C 22C00:850 23500:28 23600:284 23900:10 "
    "23A00:5C 23B00:16C 23D00:40 23E00:FC 23F00:8C";
constexpr const char* kBlackWhite2Rows =
    "18400:9EC 18E00:534 19400:B0 19500:A8 19600:1338 1AA00:7C4 1B200:D54 1C000:94 "
    "1C100:658 1C800:A94 1D300:1AC 1D500:3EC 1D900:5C 1DA00:1E0 1DC00:A8 1DD00:460 "
    "1E200:1400 1F700:2A4 1FA00:E0 1FB00:34C 1FF00:4E0 20400:F8 20500:2FC 20800:94 "
    "20900:35C 20D00:1D4 20F00:1E0 21100:F0 21200:1B4 21400:4DC 21900:34 21A00:3C "
    "21B00:1AC 21D00:B90 22900:AC 22A00:850 23300:284 23600:10 23700:A8 23800:16C "
    "23A00:80 23B00:FC 23C00:16A8 25300:498 25800:60 25900:FC 25A00:3E4 25E00:F0 25F00:94";

// Block 0 is 0x0 with length 0x3E0, then 24 blocks of 0xFF0 at 0x400 + 0x1000 * k (k = 1 gives
// 0x1400), then the rows in the order they are given.
PublishedLayout published(std::uint32_t copyStride, const char* rows) {
    PublishedLayout layout{copyStride, 0, 0, {{0x0, 0x3E0}}};
    for (std::uint32_t k = 0; k < 24; ++k) layout.blocks.emplace_back(0x400 + 0x1000 * k, 0xFF0);
    unsigned offset = 0;
    unsigned length = 0;
    int used = 0;
    // %n records how many characters the read used, including the space that %x skips, so rows
    // moves on to the next row; at the end of the string sscanf no longer returns 2 and the loop
    // stops.
    while (std::sscanf(rows, "%x:%x%n", &offset, &length, &used) == 2) {
        layout.blocks.emplace_back(offset, length);
        rows += used;
    }
    // The last row stays in blocks as well as becoming the table, so the code that walks blocks
    // stops one short of the end.
    layout.tableOffset = layout.blocks.back().first;
    layout.tableLength = layout.blocks.back().second;
    return layout;
}

// The earlier games' footers, from the format's public description.
constexpr std::uint32_t kGeneralMagic = 0x20060623;

}  // namespace

// Any pair other than BlackWhite, the earlier games included, gets the BlackWhite2 layout.
const PublishedLayout& publishedLayoutOf(GamePair pair) {
    static const PublishedLayout blackWhite = published(0x24000, kBlackWhiteRows);
    static const PublishedLayout blackWhite2 = published(0x26000, kBlackWhite2Rows);
    return pair == GamePair::BlackWhite ? blackWhite : blackWhite2;
}

// Starts at 0xFFFF, XORs each byte into the high byte, then shifts eight times, most significant
// bit first, XORing in 0x1021 whenever a 1 is shifted out; there is no final XOR, so a length of 0
// gives 0xFFFF.
std::uint16_t crc16Bitwise(const std::uint8_t* bytes, std::size_t length) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (bytes[i] << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

// Frame lines at x 10 and 181 and at y 10 and 53, the diagonal x = 3y (up to x 189 at y 63), and
// the two opposite corners set as well.
Doodle testDoodle() {
    Doodle doodle;
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            const bool frame = x == 10 || x == 181 || y == 10 || y == 53;
            doodle.at(x, y) = frame || x == 3 * y ? 1 : 0;
        }
    }
    doodle.at(0, 0) = doodle.at(191, 63) = 1;
    return doodle;
}

std::vector<std::uint8_t> makeSyntheticSave(GamePair pair, std::uint32_t seed) {
    // Bytes that no block covers stay 0xFF.
    std::vector<std::uint8_t> save(kRawSaveSize, 0xFF);
    const PublishedLayout& layout = publishedLayoutOf(pair);
    const auto& blocks = layout.blocks;
    // A fixed seed always gives the same bytes; next returns the top byte of a linear congruential
    // state.
    std::uint32_t state = seed * 2654435761u + 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(state >> 24);
    };

    const std::size_t table = layout.tableOffset;
    // i + 1 < size skips the last block, which is the table.
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        const auto [offset, length] = blocks[i];
        for (std::size_t at = offset; at < offset + length; ++at) save[at] = next();
        const std::uint16_t crc = crc16Bitwise(&save[offset], length);
        // The counter cycles from 3 to 7 with the index: block 0 gets 3 and block 6 gets 4.
        putU16(save, offset + length, static_cast<std::uint16_t>(3 + i % 5));  // write counter
        putU16(save, offset + length + 2, crc);
        // Table entry i at table + 2i holds the same CRC that follows the block.
        putU16(save, table + 2 * i, crc);
    }
    putU16(save, table + 2 * (blocks.size() - 1), 0);  // the table has no entry for itself
    // The footer holds the save count, its own end offset, the magic and a zero, and at footer +
    // 14 the CRC over tableLength table bytes, where checksumFaults reads it back.
    const std::size_t footer = table + layout.tableLength;
    putU32(save, footer, 42);                                           // save count
    putU32(save, footer + 4, static_cast<std::uint32_t>(footer + 16));  // size
    putU32(save, footer + 8, kTableMagic);
    putU16(save, footer + 12, 0);
    putU16(save, footer + 14, crc16Bitwise(&save[table], layout.tableLength));

    // The second copy is a byte-for-byte copy of the first, so 2 * copyStride must fit in
    // kRawSaveSize.
    std::memcpy(&save[layout.copyStride], &save[0], layout.copyStride);
    return save;
}

const PublishedGeneralLayout& publishedGeneralLayoutOf(GamePair family) {
    static const PublishedGeneralLayout diamondPearl{0xC100, 0x14, 0x5904};
    static const PublishedGeneralLayout platinum{0xCF2C, 0x14, 0x5BA8};
    static const PublishedGeneralLayout heartGoldSoulSilver{0xF628, 0x10, 0x4538};
    // Any family other than DiamondPearl and Platinum gets the HeartGoldSoulSilver layout.
    if (family == GamePair::DiamondPearl) return diamondPearl;
    return family == GamePair::Platinum ? platinum : heartGoldSoulSilver;
}

std::vector<std::uint8_t> makeGeneralBlockSave(GamePair family, std::array<std::uint32_t, 2> counters,
                                               std::uint32_t seed) {
    const PublishedGeneralLayout& layout = publishedGeneralLayoutOf(family);
    // Unlike makeSyntheticSave, the whole save is pseudo-random, so bytes outside the blocks are
    // not 0xFF.
    std::vector<std::uint8_t> save(kRawSaveSize);
    std::uint32_t state = seed * 2654435761u + 777;
    for (std::uint8_t& byte : save) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    for (std::size_t copy = 0; copy < 2; ++copy) {
        const std::size_t base = kGeneralStride * copy;
        const std::size_t footer = base + layout.blockSize - layout.footerSize;
        // The footer's fields depend on its size; in both cases its last two bytes, at blockSize -
        // 2, hold the checksum.
        if (layout.footerSize == 0x14) {
            // save counter, block counter, size, magic, block id, a pad byte, checksum
            putU32(save, footer, counters[copy]);
            // The block counter follows from the save counter: 7 gives 22.
            putU32(save, footer + 4, counters[copy] * 3 + 1);
            putU32(save, footer + 8, layout.blockSize);
            putU32(save, footer + 12, kGeneralMagic);
            save[footer + 16] = 0;
            save[footer + 17] = 0;
        } else {
            // counter, size, magic, block id, checksum
            putU32(save, footer, counters[copy]);
            putU32(save, footer + 4, layout.blockSize);
            putU32(save, footer + 8, kGeneralMagic);
            putU16(save, footer + 12, 0);
        }
        // The CRC covers the block up to the start of its footer and leaves the footer out.
        putU16(save, base + layout.blockSize - 2, crc16Bitwise(&save[base], layout.blockSize - layout.footerSize));
    }
    return save;
}

std::vector<std::uint8_t> makeGeneralBlockSaveWrittenOnce(GamePair family) {
    // Counters {0, 1} make the second copy the newer; filling the first copy with 0xFF leaves only
    // the second copy.
    std::vector<std::uint8_t> save = makeGeneralBlockSave(family, {0, 1});
    std::fill(save.begin(), save.begin() + kGeneralStride, std::uint8_t{0xFF});
    return save;
}

void damageGeneralCopy(std::vector<std::uint8_t>& save, GamePair family, std::uint32_t copy) {
    // Flips one bit 2000 bytes past doodleOffset in the chosen copy only.
    save[kGeneralStride * copy + publishedGeneralLayoutOf(family).doodleOffset + 2000] ^= 0x10;
}

bool generalChecksumHolds(const std::vector<std::uint8_t>& save, GamePair family, std::uint32_t copy) {
    const PublishedGeneralLayout& layout = publishedGeneralLayoutOf(family);
    const std::size_t base = kGeneralStride * copy;
    return getU16(save, base + layout.blockSize - 2) == crc16Bitwise(&save[base], layout.blockSize - layout.footerSize);
}

std::vector<std::uint8_t> asMegabyteDump(std::vector<std::uint8_t> raw) {
    // Pads with 0xFF to twice kRawSaveSize; a longer input would be cut to that size.
    raw.resize(2 * kRawSaveSize, 0xFF);
    return raw;
}

// Appends the text line padded with spaces to 82 bytes, six little-endian 32-bit fields and the
// 16-byte tail, 122 bytes in all.
std::vector<std::uint8_t> withDsvFooter(std::vector<std::uint8_t> raw) {
    std::string line = "|<--Snip above here to create a raw sav by excluding this savedata footer:";
    line.resize(82, ' ');
    std::vector<std::uint8_t> footer(line.begin(), line.end());
    footer.resize(82 + 24, 0);
    const std::uint32_t fields[] = {0x80000, 0x80000, 0x02, 0x03, 0x80000, 0};
    for (std::size_t i = 0; i < 6; ++i) putU32(footer, 82 + 4 * i, fields[i]);
    const std::string tail = "|-DESMUME SAVE-|";
    footer.insert(footer.end(), tail.begin(), tail.end());
    raw.insert(raw.end(), footer.begin(), footer.end());
    return raw;
}

// Copy 0 is checked first, then copy 1. For each block except the table, both the CRC stored at
// offset + length + 2 and table entry i must match a fresh CRC of the block data, and a table
// checksum fault is reported under the table's own index, blocks.size() - 1. An empty result means
// every checksum holds.
std::vector<std::string> checksumFaults(const std::vector<std::uint8_t>& save, GamePair pair) {
    const PublishedLayout& layout = publishedLayoutOf(pair);
    const auto& blocks = layout.blocks;
    std::vector<std::string> faults;
    auto report = [&faults](std::uint32_t copy, const char* what, std::size_t index) {
        char line[80];
        std::snprintf(line, sizeof line, "copy %u: %s %zu", copy, what, index);
        faults.emplace_back(line);
    };
    for (std::uint32_t copy = 0; copy < 2; ++copy) {
        const std::size_t base = std::size_t{layout.copyStride} * copy;
        const std::size_t table = base + layout.tableOffset;
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
            const auto [offset, length] = blocks[i];
            const std::uint16_t crc = crc16Bitwise(&save[base + offset], length);
            if (getU16(save, base + offset + length + 2) != crc) report(copy, "block checksum", i);
            if (getU16(save, table + 2 * i) != crc) report(copy, "table entry", i);
        }
        const std::uint16_t tableCrc = crc16Bitwise(&save[table], layout.tableLength);
        if (getU16(save, table + layout.tableLength + 14) != tableCrc) {
            report(copy, "table checksum", blocks.size() - 1);
        }
    }
    return faults;
}

// 0x1C100 with length 0x658 is a row in both tables, at index 33 (24 blocks, then block 0, then
// eight rows before it), so its table entry is at 2 * 33 = 0x42 and its stored CRC at 0x658 + 2 =
// 0x65A.
bool doodleChecksumsHold(const std::vector<std::uint8_t>& save, GamePair pair, std::uint32_t copy) {
    const PublishedLayout& layout = publishedLayoutOf(pair);
    const std::size_t block = 0x1C100 + std::size_t{layout.copyStride} * copy;
    const std::size_t table = layout.tableOffset + std::size_t{layout.copyStride} * copy;
    const std::uint16_t crc = crc16Bitwise(&save[block], 0x658);
    return getU16(save, block + 0x65A) == crc && getU16(save, table + 0x42) == crc &&
           getU16(save, table + layout.tableLength + 14) == crc16Bitwise(&save[table], layout.tableLength);
}

}  // namespace varnel::testing
