#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "doodle/Doodle.hpp"

namespace varnel {

class FileStream;

// In a save the doodle is a block of 8 x 8 tiles, one bit per pixel: tile
// rows top to bottom, 24 tiles left to right in each, 8 pixel rows of one
// byte in each tile, the least significant bit leftmost, a set bit ink.
inline constexpr std::size_t kDoodleBlockSize = 1536;
// The first copy of the block, at the same place for both game pairs.
inline constexpr std::int64_t kDoodleBlockOffset = 0x1C100;

using DoodleBlock = std::array<std::uint8_t, kDoodleBlockSize>;

// Block byte n holds the eight pixels that this returns the leftmost of.
struct TileRowPosition {
    int x;  // leftmost of the byte's eight pixels; bit k is pixel x + k
    int y;
};
constexpr TileRowPosition positionOfBlockByte(std::size_t n) {
    const int tileRow = static_cast<int>(n / 192);
    const int tile = static_cast<int>(n % 192 / 8);
    const int rowInTile = static_cast<int>(n % 8);
    return {8 * tile, 8 * tileRow + rowInTile};
}

// Sets the eight pixels of block byte n to 1 (bit set) or 0 (bit clear).
void decodeDoodleBlockByte(std::size_t n, std::uint8_t value, Doodle& doodle);
std::uint8_t encodeDoodleBlockByte(const Doodle& doodle, std::size_t n);

Doodle decodeDoodleBlock(std::span<const std::uint8_t, kDoodleBlockSize> block);
DoodleBlock encodeDoodleBlock(const Doodle& doodle);

// Reads the first copy of the doodle block out of a save in one read and
// decodes it into the doodle. Bytes beyond the end of the file read as 0
// (paper). Nothing is validated, so any file gives a doodle. A failing move
// or read raises FileError and leaves the doodle as it was: nothing is
// decoded before the whole block is in.
void readDoodleFromSave(FileStream& file, Doodle& doodle);

}  // namespace varnel
