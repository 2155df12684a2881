/*
 * Checks crc16Ccitt against fixed known values and against the test support's bitwise reference,
 * crc16Bitwise. The second test runs both over prefixes of one deterministic 4096-byte pattern at
 * many lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/Crc16.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t value) {
    return std::vector<std::uint8_t>(count, value);
}

TEST(Crc16Ccitt, KnownAnswers) {
    const std::string check = "123456789";
    // The black block is 1536 bytes of 0xFF padded with 88 zero bytes to the same 1624 bytes as
    // the white one.
    std::vector<std::uint8_t> blackBlock = Bytes(1536, 0xFF);
    blackBlock.resize(1624, 0x00);
    // No bytes leaves the register at its start value, 0xFFFF.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint16_t crc;
    } cases[] = {
        {"check string", {check.begin(), check.end()}, 0x29B1},
        {"no bytes", {}, 0xFFFF},
        {"0x00", {0x00}, 0xE1F0},
        {"0xFF", {0xFF}, 0xFF00},
        {"white doodle block", Bytes(1624, 0x00), 0x5D43},
        {"black doodle block", blackBlock, 0x7882},
    };
    for (const auto& c : cases) EXPECT_EQ(crc16Ccitt(c.bytes), c.crc) << c.name;
}

TEST(Crc16Ccitt, AgreesWithTheBitwiseDefinition) {
    std::vector<std::uint8_t> bytes(4096);
    // i * 131 taken mod 256 runs through all 256 values in each 256 bytes, and adding i >> 7
    // shifts that sequence every 128 bytes.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 7));
    // Every length around the eight bytes taken at a time, and the bytes left after them.
    for (std::size_t length : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 255u, 256u, 1000u, 4095u, 4096u}) {
        // Each length takes a prefix of the same pattern, so only the length differs between runs.
        EXPECT_EQ(crc16Ccitt(std::span(bytes.data(), length)), testing::crc16Bitwise(bytes.data(), length)) << length;
    }
}

}  // namespace
}  // namespace varnel
