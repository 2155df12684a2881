#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "save/SaveBlocks.hpp"

namespace varnel::testing {

inline constexpr std::size_t kRawSaveSize = 0x80000;
inline constexpr std::size_t kDsvFooterSize = 122;

// A 512 KiB save of the pair as the game leaves it: pseudo-random block
// contents, 0xFF in the unused space, both copies identical, every block
// checksum, table entry and table checksum valid.
std::vector<std::uint8_t> MakeSyntheticSave(GamePair pair, std::uint32_t seed = 1);

// The raw save followed by an emulator's 122-byte .dsv footer.
std::vector<std::uint8_t> WithDsvFooter(std::vector<std::uint8_t> raw);

// Checks a save with a bit-at-a-time CRC written apart from Varnel's own
// (the block positions are Varnel's table):
// returns one line per checksum that does not hold, in either copy.
std::vector<std::string> ChecksumFaults(const std::vector<std::uint8_t>& save, GamePair pair);
// The checksums a doodle write repairs, in one copy: the doodle block's own,
// its table entry and the table checksum.
bool DoodleChecksumsHold(const std::vector<std::uint8_t>& save, GamePair pair, std::uint32_t copy);

std::uint16_t Crc16Bitwise(const std::uint8_t* bytes, std::size_t length);

}  // namespace varnel::testing
