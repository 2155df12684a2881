#pragma once

#include <cstdint>
#include <span>

namespace varnel {

// CRC-16/CCITT-FALSE (polynomial 0x1021, initial value 0xFFFF, not
// reflected, no final XOR): the checksum of every block of a save and of its
// checksum table. Check value over "123456789": 0x29B1.
std::uint16_t crc16Ccitt(std::span<const std::uint8_t> bytes);

}  // namespace varnel
