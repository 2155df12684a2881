#include "support/SyntheticSave.hpp"

#include <cstdio>
#include <cstring>

namespace varnel::testing {

namespace {

constexpr std::uint32_t kTableMagic = 0x31053527;

void PutU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    PutU16(bytes, at, static_cast<std::uint16_t>(value));
    PutU16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t GetU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

std::uint16_t Crc16Bitwise(const std::uint8_t* bytes, std::size_t length) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (bytes[i] << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

std::vector<std::uint8_t> MakeSyntheticSave(GamePair pair, std::uint32_t seed) {
    std::vector<std::uint8_t> save(kRawSaveSize, 0xFF);
    const SaveLayout& layout = LayoutOf(pair);
    const std::vector<SaveBlock> blocks = BlocksOf(pair);
    std::uint32_t state = seed * 2654435761u + 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(state >> 24);
    };

    const std::size_t table = layout.tableOffset;
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        const SaveBlock& block = blocks[i];
        for (std::size_t at = block.offset; at < block.offset + block.length; ++at) save[at] = next();
        const std::uint16_t crc = Crc16Bitwise(&save[block.offset], block.length);
        PutU16(save, block.offset + block.length, static_cast<std::uint16_t>(3 + i % 5));  // write counter
        PutU16(save, block.offset + block.length + 2, crc);
        PutU16(save, table + 2 * i, crc);
    }
    PutU16(save, table + 2 * (blocks.size() - 1), 0);  // the table has no entry for itself
    const std::size_t footer = table + layout.tableChecksumLength;
    PutU32(save, footer, 42);                                          // save count
    PutU32(save, footer + 4, static_cast<std::uint32_t>(footer + 16));  // size
    PutU32(save, footer + 8, kTableMagic);
    PutU16(save, footer + 12, 0);
    PutU16(save, footer + 14, Crc16Bitwise(&save[table], layout.tableChecksumLength));

    std::memcpy(&save[layout.copyStride], &save[0], layout.copyStride);
    return save;
}

std::vector<std::uint8_t> WithDsvFooter(std::vector<std::uint8_t> raw) {
    std::string line = "|<--Snip above here to create a raw sav by excluding this savedata footer:";
    line.resize(82, ' ');
    std::vector<std::uint8_t> footer(line.begin(), line.end());
    footer.resize(82 + 24, 0);
    const std::uint32_t fields[] = {0x80000, 0x80000, 0x02, 0x03, 0x80000, 0};
    for (std::size_t i = 0; i < 6; ++i) PutU32(footer, 82 + 4 * i, fields[i]);
    const std::string tail = "|-DESMUME SAVE-|";
    footer.insert(footer.end(), tail.begin(), tail.end());
    raw.insert(raw.end(), footer.begin(), footer.end());
    return raw;
}

std::vector<std::string> ChecksumFaults(const std::vector<std::uint8_t>& save, GamePair pair) {
    const SaveLayout& layout = LayoutOf(pair);
    const std::vector<SaveBlock> blocks = BlocksOf(pair);
    std::vector<std::string> faults;
    auto report = [&faults](std::uint32_t copy, const char* what, std::size_t index) {
        char line[80];
        std::snprintf(line, sizeof line, "copy %u: %s %zu", copy, what, index);
        faults.emplace_back(line);
    };
    for (std::uint32_t copy = 0; copy < kSaveCopyCount; ++copy) {
        const std::size_t base = std::size_t{layout.copyStride} * copy;
        const std::size_t table = base + layout.tableOffset;
        for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
            const std::size_t at = base + blocks[i].offset;
            const std::uint16_t crc = Crc16Bitwise(&save[at], blocks[i].length);
            if (GetU16(save, at + blocks[i].length + 2) != crc) report(copy, "block checksum", i);
            if (GetU16(save, table + 2 * i) != crc) report(copy, "table entry", i);
        }
        const std::uint16_t tableCrc = Crc16Bitwise(&save[table], layout.tableChecksumLength);
        if (GetU16(save, table + layout.tableChecksumLength + 14) != tableCrc) {
            report(copy, "table checksum", blocks.size() - 1);
        }
    }
    return faults;
}

bool DoodleChecksumsHold(const std::vector<std::uint8_t>& save, GamePair pair, std::uint32_t copy) {
    const SaveLayout& layout = LayoutOf(pair);
    const std::size_t block = 0x1C100 + std::size_t{layout.copyStride} * copy;
    const std::size_t table = layout.tableOffset + std::size_t{layout.copyStride} * copy;
    const std::uint16_t crc = Crc16Bitwise(&save[block], 0x658);
    return GetU16(save, block + 0x65A) == crc && GetU16(save, table + 0x42) == crc &&
           GetU16(save, table + layout.tableChecksumLength + 14) ==
               Crc16Bitwise(&save[table], layout.tableChecksumLength);
}

}  // namespace varnel::testing
