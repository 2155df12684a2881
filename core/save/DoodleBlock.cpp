#include "save/DoodleBlock.hpp"

#include "platform/File.hpp"

namespace varnel {

void DecodeDoodleBlockByte(std::size_t n, std::uint8_t value, Doodle& doodle) {
    const auto [x, y] = PositionOfBlockByte(n);
    for (int k = 0; k < 8; ++k) {
        doodle.at(x + k, y) = static_cast<std::uint8_t>((value >> k) & 1);
    }
}

std::uint8_t EncodeDoodleBlockByte(const Doodle& doodle, std::size_t n) {
    const auto [x, y] = PositionOfBlockByte(n);
    std::uint8_t value = 0;
    for (int k = 0; k < 8; ++k) {
        if (doodle.IsInk(x + k, y)) value = static_cast<std::uint8_t>(value | (1u << k));
    }
    return value;
}

Doodle DecodeDoodleBlock(std::span<const std::uint8_t, kDoodleBlockSize> block) {
    Doodle doodle;
    for (std::size_t n = 0; n < kDoodleBlockSize; ++n) DecodeDoodleBlockByte(n, block[n], doodle);
    return doodle;
}

DoodleBlock EncodeDoodleBlock(const Doodle& doodle) {
    DoodleBlock block{};
    for (std::size_t n = 0; n < kDoodleBlockSize; ++n) block[n] = EncodeDoodleBlockByte(doodle, n);
    return block;
}

void ReadDoodleFromSave(FileStream& file, Doodle& doodle) {
    file.Seek(kDoodleBlockOffset, SeekFrom::Begin);
    DoodleBlock block{};  // what lies beyond the end of the file stays 0
    file.Read(block);
    doodle = DecodeDoodleBlock(block);
}

}  // namespace varnel
