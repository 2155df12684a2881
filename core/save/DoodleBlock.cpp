#include "save/DoodleBlock.hpp"

#include <bit>
#include <cstring>

#include "platform/File.hpp"

namespace varnel {

void decodeDoodleBlockByte(std::size_t n, std::uint8_t value, Doodle& doodle) {
    const auto [x, y] = positionOfBlockByte(n);
    for (int k = 0; k < 8; ++k) {
        doodle.at(x + k, y) = static_cast<std::uint8_t>((value >> k) & 1);
    }
}

std::uint8_t encodeDoodleBlockByte(const Doodle& doodle, std::size_t n) {
    const auto [x, y] = positionOfBlockByte(n);
    std::uint8_t value = 0;
    for (int k = 0; k < 8; ++k) {
        if (doodle.isInk(x + k, y)) value = static_cast<std::uint8_t>(value | (1u << k));
    }
    return value;
}

Doodle decodeDoodleBlock(std::span<const std::uint8_t, kDoodleBlockSize> block) {
    // A tile at a time. Its eight bytes, the first lowest, make a word; bit
    // k of each byte, shifted down to the byte's lowest bit, are the eight
    // pixels of column k top to bottom - the order the doodle keeps a column
    // in, one byte each.
    constexpr std::uint64_t kLowBits = 0x0101010101010101u;
    Doodle doodle;
    for (std::size_t tile = 0; tile < kDoodleBlockSize; tile += 8) {
        std::uint64_t word = 0;
        for (std::size_t r = 0; r < 8; ++r) word |= std::uint64_t{block[tile + r]} << (8 * r);
        const auto [x, y] = positionOfBlockByte(tile);
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t column = (word >> k) & kLowBits;
            std::uint8_t* out = &doodle.pixels[Doodle::indexOf(x + k, y)];
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(out, &column, sizeof column);  // the word's bytes, lowest first
            } else {
                for (int r = 0; r < 8; ++r) out[r] = static_cast<std::uint8_t>(column >> (8 * r));
            }
        }
    }
    return doodle;
}

DoodleBlock encodeDoodleBlock(const Doodle& doodle) {
    DoodleBlock block{};
    for (std::size_t n = 0; n < kDoodleBlockSize; ++n) block[n] = encodeDoodleBlockByte(doodle, n);
    return block;
}

void readDoodleFromSave(FileStream& file, Doodle& doodle) {
    file.seek(kDoodleBlockOffset, SeekFrom::Begin);
    DoodleBlock block{};  // what lies beyond the end of the file stays 0
    file.read(block);
    doodle = decodeDoodleBlock(block);
}

}  // namespace varnel
