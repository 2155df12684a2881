#include "support/SyntheticSave.hpp"

#include <cstdio>
#include <cstring>

namespace varnel::testing {

namespace {

// Blocks 25 and on, before the table; blocks 0 to 24 are the same in both pairs.
constexpr SaveBlock kBlackWhiteBlocks[] = {
    {0x18400, 0x9C0}, {0x18E00, 0x534}, {0x19400, 0x68},  {0x19500, 0x9C},  {0x19600, 0x1338},
    {0x1AA00, 0x7C4}, {0x1B200, 0xD54}, {0x1C000, 0x2C},  {0x1C100, 0x658}, {0x1C800, 0xA94},
    {0x1D300, 0x1AC}, {0x1D500, 0x3EC}, {0x1D900, 0x5C},  {0x1DA00, 0x1E0}, {0x1DC00, 0xA8},
    {0x1DD00, 0x460}, {0x1E200, 0x1400}, {0x1F700, 0x2A4}, {0x1FA00, 0x2DC}, {0x1FD00, 0x34C},
    {0x20100, 0x3EC}, {0x20500, 0xF8},  {0x20600, 0x2FC}, {0x20900, 0x94},  {0x20A00, 0x35C},
    {0x20E00, 0x1CC}, {0x21000, 0x168}, {0x21200, 0xEC},  {0x21300, 0x1B0}, {0x21500, 0x1C},
    {0x21600, 0x4D4}, {0x21B00, 0x34},  {0x21C00, 0x3C},  {0x21D00, 0x1AC}, {0x21F00, 0xB90},
    {0x22B00, 0x9C},  {0x22C00, 0x850}, {0x23500, 0x28},  {0x23600, 0x284}, {0x23900, 0x10},
    {0x23A00, 0x5C},  {0x23B00, 0x16C}, {0x23D00, 0x40},  {0x23E00, 0xFC},
};

constexpr SaveBlock kBlackWhite2Blocks[] = {
    {0x18400, 0x9EC}, {0x18E00, 0x534}, {0x19400, 0xB0},  {0x19500, 0xA8},  {0x19600, 0x1338},
    {0x1AA00, 0x7C4}, {0x1B200, 0xD54}, {0x1C000, 0x94},  {0x1C100, 0x658}, {0x1C800, 0xA94},
    {0x1D300, 0x1AC}, {0x1D500, 0x3EC}, {0x1D900, 0x5C},  {0x1DA00, 0x1E0}, {0x1DC00, 0xA8},
    {0x1DD00, 0x460}, {0x1E200, 0x1400}, {0x1F700, 0x2A4}, {0x1FA00, 0xE0},  {0x1FB00, 0x34C},
    {0x1FF00, 0x4E0}, {0x20400, 0xF8},  {0x20500, 0x2FC}, {0x20800, 0x94},  {0x20900, 0x35C},
    {0x20D00, 0x1D4}, {0x20F00, 0x1E0}, {0x21100, 0xF0},  {0x21200, 0x1B4}, {0x21400, 0x4DC},
    {0x21900, 0x34},  {0x21A00, 0x3C},  {0x21B00, 0x1AC}, {0x21D00, 0xB90}, {0x22900, 0xAC},
    {0x22A00, 0x850}, {0x23300, 0x284}, {0x23600, 0x10},  {0x23700, 0xA8},  {0x23800, 0x16C},
    {0x23A00, 0x80},  {0x23B00, 0xFC},  {0x23C00, 0x16A8}, {0x25300, 0x498}, {0x25800, 0x60},
    {0x25900, 0xFC},  {0x25A00, 0x3E4}, {0x25E00, 0xF0},
};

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

std::vector<SaveBlock> BlocksOf(GamePair pair) {
    std::vector<SaveBlock> blocks{{0x00000, 0x3E0}};
    for (std::uint32_t k = 0; k < 24; ++k) blocks.push_back({0x400 + 0x1000 * k, 0xFF0});
    if (pair == GamePair::BlackWhite) {
        blocks.insert(blocks.end(), std::begin(kBlackWhiteBlocks), std::end(kBlackWhiteBlocks));
    } else {
        blocks.insert(blocks.end(), std::begin(kBlackWhite2Blocks), std::end(kBlackWhite2Blocks));
    }
    const SaveLayout& layout = LayoutOf(pair);
    blocks.push_back({layout.tableOffset, layout.tableChecksumLength});
    return blocks;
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
