#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "doodle/Doodle.hpp"
#include "save/SaveLayout.hpp"

namespace varnel::testing {

inline constexpr std::size_t kRawSaveSize = 0x80000;
inline constexpr std::size_t kDsvFooterSize = 122;

// A 512 KiB save of the pair as the game leaves it: pseudo-random block
// contents, 0xFF in the unused space, both copies identical, every block
// checksum, table entry and table checksum valid.
std::vector<std::uint8_t> makeSyntheticSave(GamePair pair, std::uint32_t seed = 1);

// The raw save followed by an emulator's 122-byte .dsv footer.
std::vector<std::uint8_t> withDsvFooter(std::vector<std::uint8_t> raw);

// Checks a save with a bit-at-a-time CRC and a block table written apart from
// Varnel's own, from the published description of the format: returns one
// line per checksum that does not hold, in either copy.
std::vector<std::string> checksumFaults(const std::vector<std::uint8_t>& save, GamePair pair);
// The checksums a doodle write repairs, in one copy: the doodle block's own,
// its table entry and the table checksum.
bool doodleChecksumsHold(const std::vector<std::uint8_t>& save, GamePair pair, std::uint32_t copy);

std::uint16_t crc16Bitwise(const std::uint8_t* bytes, std::size_t length);

// A recognisable, asymmetric doodle: a frame, a diagonal and the corners
// (0, 0) and (191, 63).
Doodle testDoodle();

// This file's own facts about a pair, for tests that must not take them from
// the code under test.
struct PublishedLayout {
    std::uint32_t copyStride;
    std::uint32_t tableOffset;
    std::uint32_t tableLength;                                    // the part of the table its checksum covers
    std::vector<std::pair<std::uint32_t, std::uint32_t>> blocks;  // offset, length; the table last
};
const PublishedLayout& publishedLayoutOf(GamePair pair);

// The same for the earlier games, whose copies are general blocks that end in
// a footer.
struct PublishedGeneralLayout {
    std::uint32_t blockSize;
    std::uint32_t footerSize;
    std::uint32_t doodleOffset;  // within the block
};
inline constexpr std::size_t kGeneralStride = 0x40000;  // from the first copy to the second
const PublishedGeneralLayout& publishedGeneralLayoutOf(GamePair family);
inline constexpr std::array<GamePair, 3> kEarlierGames{GamePair::DiamondPearl, GamePair::Platinum,
                                                       GamePair::HeartGoldSoulSilver};

// A 512 KiB save of one of the earlier games as the game leaves it after a
// few saves: both copies whole, with different pseudo-random contents (the
// older holds the game one save earlier), the current one's counters higher,
// the rest of each half pseudo-random too. counters[copy] is the save
// counter (for 心金/魂银 the only one).
std::vector<std::uint8_t> makeGeneralBlockSave(GamePair family, std::array<std::uint32_t, 2> counters = {7, 6},
                                               std::uint32_t seed = 1);
// A save written once by the game: the first copy erased (0xFF), only the
// second whole.
std::vector<std::uint8_t> makeGeneralBlockSaveWrittenOnce(GamePair family);
// One byte of the copy's general block before its footer changed, so that
// its checksum fails.
void damageGeneralCopy(std::vector<std::uint8_t>& save, GamePair family, std::uint32_t copy);
// Whether the copy's checksum holds, by this file's own bit-at-a-time CRC.
bool generalChecksumHolds(const std::vector<std::uint8_t>& save, GamePair family, std::uint32_t copy);
// A 1 MiB dump of a save: the save, then its second half erased.
std::vector<std::uint8_t> asMegabyteDump(std::vector<std::uint8_t> raw);

}  // namespace varnel::testing
