/*
 * Tests the doodle writer on synthetic saves of both game pairs. A write may change only the
 * listed byte ranges, must store the doodle in both copies with every checksum right, and must be
 * idempotent. A failed file operation or a cut at any moment must leave at least one copy whose
 * checksums hold. A copy damaged beforehand must be written first and keep its other damage
 * visible. The pre-write check and patchSave must refuse saves that are too short, damaged in both
 * copies or of the other pair. Most tests write through a MemoryFile over a byte vector, so the
 * vector shows exactly what changed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "save/DoodleBlock.hpp"
#include "save/SaveVerify.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveWriter.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

using testing::FaultyFile;
using testing::MemoryFile;

// A span of save offsets with both ends included, so {0x1C75A, 0x1C75B} covers two bytes.
struct ByteRange {
    std::size_t first, last;  // inclusive
};

// The only bytes a write may change, written out by hand for each pair.
const std::vector<ByteRange> kChangeableBlackWhite2 = {
    {0x1C100, 0x1C6FF}, {0x1C75A, 0x1C75B}, {0x25F42, 0x25F43}, {0x25FA2, 0x25FA3},
    {0x42100, 0x426FF}, {0x4275A, 0x4275B}, {0x4BF42, 0x4BF43}, {0x4BFA2, 0x4BFA3},
};
// Each second-copy range lies a fixed distance after its first-copy one: 0x26000 for BlackWhite2
// and 0x24000 for BlackWhite. The first range in each list, 0x1C100 to 0x1C6FF, is 1536 bytes, the
// size zeroed after the block below.
const std::vector<ByteRange> kChangeableBlackWhite = {
    {0x1C100, 0x1C6FF}, {0x1C75A, 0x1C75B}, {0x23F42, 0x23F43}, {0x23F9A, 0x23F9B},
    {0x40100, 0x406FF}, {0x4075A, 0x4075B}, {0x47F42, 0x47F43}, {0x47F9A, 0x47F9B},
};

// Any pair other than BlackWhite gets the BlackWhite2 list.
const std::vector<ByteRange>& changeableFor(GamePair pair) {
    return pair == GamePair::BlackWhite ? kChangeableBlackWhite : kChangeableBlackWhite2;
}

// Linear scan over the ranges; true when at lies inside any one, ends included.
bool mayChange(const std::vector<ByteRange>& ranges, std::size_t at) {
    for (const ByteRange& r : ranges) {
        if (at >= r.first && at <= r.last) return true;
    }
    return false;
}

// Builds a fixed test picture: a ring around (96, 32) and diagonals wherever x + y is a multiple
// of 37. One corner holds 200 rather than 1, so reading back must turn any ink into 1.
Doodle smiley() {
    Doodle doodle;
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            const int dx = x - 96, dy = y - 32;
            const int r2 = dx * dx + dy * dy;
            // Worked example of the ring test on row 32: x = 121 gives r2 = 625, which is not
            // above 25 * 25. x = 122 gives r2 = 676, which is ink.
            doodle.at(x, y) = (r2 > 25 * 25 && r2 < 28 * 28) || (x + y) % 37 == 0 ? 1 : 0;
        }
    }
    doodle.at(0, 0) = 1;
    doodle.at(191, 63) = 200;  // any non-zero value is ink
    return doodle;
}

// Decodes the block that starts 0x1C100 bytes into the copy at copyOffset. The save must hold at
// least 0x1C100 + copyOffset + block.size() bytes.
Doodle doodleAt(const std::vector<std::uint8_t>& save, std::size_t copyOffset) {
    DoodleBlock block;
    std::copy_n(save.begin() + static_cast<std::ptrdiff_t>(0x1C100 + copyOffset), block.size(), block.begin());
    return decodeDoodleBlock(block);
}

// Runs once for each game pair, with and without a DSV footer.
class WriteDoodleToSaveTest : public ::testing::TestWithParam<std::tuple<GamePair, bool>> {};

TEST_P(WriteDoodleToSaveTest, WritesBothCopiesAndRepairsEveryChecksum) {
    const auto [pair, dsv] = GetParam();
    std::vector<std::uint8_t> original = testing::makeSyntheticSave(pair);
    if (dsv) original = testing::withDsvFooter(original);
    // The fixture itself must start with no checksum faults; otherwise a fault found after the
    // write would say nothing about the writer.
    ASSERT_TRUE(testing::checksumFaults(original, pair).empty());

    std::vector<std::uint8_t> bytes = original;
    MemoryFile file(bytes);
    // The save must pass the pre-write check before the write is tried.
    ASSERT_EQ(checkSaveForWriting(file, pair), SaveCheck::Ok);
    const Doodle doodle = smiley();
    writeDoodleToSave(file, doodle, pair);

    // Compared with an empty vector so that a failure prints the names of the faults found.
    EXPECT_EQ(testing::checksumFaults(bytes, pair), std::vector<std::string>{});
    ASSERT_EQ(bytes.size(), original.size());
    const auto& changeable = changeableFor(pair);
    // Every byte outside the changeable ranges must equal the original; ASSERT stops at the first
    // differing offset and prints it in hex.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (!mayChange(changeable, at)) {
            ASSERT_EQ(bytes[at], original[at]) << "offset 0x" << std::hex << at;
        }
    }
    // Pixel (191, 63) was written as 200 but is stored as ink, so it reads back as 1.
    Doodle expected = doodle;
    expected.at(191, 63) = 1;
    EXPECT_EQ(doodleAt(bytes, 0), expected);
    // The second copy starts copyStride bytes after the first and must hold the same doodle.
    EXPECT_EQ(doodleAt(bytes, layoutOf(pair).copyStride), expected);

    // A second write of the same doodle must leave every byte as it was, checksums included.
    std::vector<std::uint8_t> again = bytes;
    MemoryFile second(again);
    writeDoodleToSave(second, doodle, pair);
    EXPECT_EQ(again, bytes);
}

INSTANTIATE_TEST_SUITE_P(BothPairsRawAndDsv, WriteDoodleToSaveTest,
                         ::testing::Combine(::testing::Values(GamePair::BlackWhite2, GamePair::BlackWhite),
                                            ::testing::Bool()));

// Pins the exact two checksum bytes, low byte first, for an all-blank and an all-ink doodle. They
// appear at block offset 1626 and at table entry offset 0x42 of each copy.
TEST(WriteDoodleToSave, StoresTheKnownBlockChecksums) {
    const struct {
        bool black;
        std::uint8_t low, high;
    } cases[] = {{false, 0x43, 0x5D}, {true, 0x82, 0x78}};
    for (const auto& c : cases) {
        for (const GamePair pair : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
            std::vector<std::uint8_t> bytes = testing::makeSyntheticSave(pair);
            const SaveLayout& layout = layoutOf(pair);
            // With these bytes zeroed in both copies, every pair and copy is expected to give the
            // same two bytes for each case.
            for (std::uint32_t copy = 0; copy < 2; ++copy) {  // the 88 bytes after the block
                std::fill_n(bytes.begin() + 0x1C100 + 1536 + copy * layout.copyStride, 88, 0x00);
            }
            Doodle doodle;
            doodle.pixels.fill(c.black ? 1 : 0);
            MemoryFile file(bytes);
            writeDoodleToSave(file, doodle, pair);
            for (std::uint32_t copy = 0; copy < 2; ++copy) {
                const std::size_t e = std::size_t{copy} * layout.copyStride;
                // Block offset 1626 is 0x65A, so in the first copy this is 0x1C75A, the two-byte
                // changeable range.
                EXPECT_EQ(bytes[0x1C100 + e + 1626], c.low);
                EXPECT_EQ(bytes[0x1C100 + e + 1627], c.high);
                // For BlackWhite2 the changeable range 0x25F42 puts tableOffset at 0x25F00; for
                // BlackWhite it is 0x23F00.
                EXPECT_EQ(bytes[layout.tableOffset() + e + 0x42], c.low);
                EXPECT_EQ(bytes[layout.tableOffset() + e + 0x43], c.high);
            }
            EXPECT_TRUE(testing::checksumFaults(bytes, pair).empty());
        }
    }
}

// Demands only that either copy's doodle checksums hold, not both.
bool oneCopyHolds(const std::vector<std::uint8_t>& save, GamePair pair) {
    return testing::doodleChecksumsHold(save, pair, 0) || testing::doodleChecksumsHold(save, pair, 1);
}

// Whichever file operation fails, what was written stays, at least one copy
// still has all its checksums right, and the error says whether anything
// was written.
TEST(WriteDoodleToSave, AFailureAtAnyOperationLeavesAConsistentCopy) {
    for (const GamePair pair : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
        const std::vector<std::uint8_t> original = testing::makeSyntheticSave(pair);
        const Doodle doodle = smiley();

        std::vector<std::uint8_t> bytes;
        bool reached = true;
        // FaultyFile fails the k-th file operation for k = 1, 2 and so on. The loop ends after the
        // first run whose k-th operation is never reached, which is a run with no fault, so bytes
        // then holds a complete write.
        for (long k = 1; reached; ++k) {
            bytes = original;
            reached = false;
            const auto file = FaultyFile::opener(bytes, k, &reached)("/saves/game.sav", FileAccess::ReadWrite);
            try {
                writeDoodleToSave(*file, doodle, pair);
            } catch (const SavePartlyWritten&) {
            } catch (const FileError&) {
                // A plain FileError means the writer reports nothing written, so the bytes must
                // match the original. After SavePartlyWritten, changes are allowed, but the copy
                // check below still applies.
                ASSERT_EQ(bytes, original) << "operation " << k << ": something was written";
            }
            // Holds after every outcome, including runs that throw nothing.
            ASSERT_TRUE(oneCopyHolds(bytes, pair)) << "operation " << k;
            ASSERT_EQ(bytes.size(), original.size());
        }
        EXPECT_TRUE(testing::checksumFaults(bytes, pair).empty());  // the run without a fault
    }
}

// A crash or power cut at any moment - after any write, keeping any part of
// what was not yet flushed - leaves a copy whose checksums hold, and all is on
// the disk when the write returns.
TEST(WriteDoodleToSave, ACutAtAnyMomentLeavesAConsistentCopy) {
    for (const GamePair pair : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
        std::vector<std::uint8_t> bytes = testing::makeSyntheticSave(pair);
        // The model tests the predicate against each image a cut could leave and records a cut
        // fault for each image that fails it.
        testing::CutModelFile file(bytes, [pair](const auto& image) { return oneCopyHolds(image, pair); });
        writeDoodleToSave(file, smiley(), pair);
        EXPECT_EQ(file.cutFaults, std::vector<std::string>{});
        // Checks that writes happened at all, so that an empty cutFaults is not empty only because
        // nothing was written.
        EXPECT_GT(file.writes, 0);
        EXPECT_TRUE(file.allFlushed());
        EXPECT_TRUE(testing::checksumFaults(bytes, pair).empty());
    }

    // The model catches a writer that puts the same bytes down but flushes
    // only once both copies are written: the very fault it is there for.
    const GamePair pair = GamePair::BlackWhite2;
    const testing::PublishedLayout& layout = testing::publishedLayoutOf(pair);
    std::vector<std::uint8_t> bytes = testing::makeSyntheticSave(pair);
    // patched is the result of the full write, made in memory by patchSave.
    std::vector<std::uint8_t> patched = bytes;
    patchSave(patched, smiley(), pair);
    testing::CutModelFile careless(bytes, [pair](const auto& image) { return oneCopyHolds(image, pair); });
    // For each copy, this writes the block through 0x1C75B, which includes the checksum at block
    // offset 1626. It then writes the table from the doodle's entry to 16 bytes past its end, with
    // no flush in between.
    for (const std::size_t copy : {std::size_t{0}, std::size_t{layout.copyStride}}) {
        const std::size_t entry = copy + layout.tableOffset + 0x42;
        const std::size_t tableEnd = copy + layout.tableOffset + layout.tableLength + 16;
        for (const auto& [from, to] : {std::pair{copy + 0x1C100, copy + 0x1C75C}, std::pair{entry, tableEnd}}) {
            careless.seek(static_cast<std::int64_t>(from), SeekFrom::Begin);
            careless.write(std::span(patched).subspan(from, to - from));
        }
    }
    // A single flush once both copies are written, so a cut before it can keep a part of each
    // copy.
    careless.flush();
    EXPECT_FALSE(careless.cutFaults.empty());
    // The bytes end up the same as patchSave's, so only the order of the flushes sets this writer
    // apart.
    EXPECT_EQ(bytes, patched);
}

// Ways a copy of a genuine save is found damaged, each at the copy offset
// given; block 40 is any block but the doodle's.
struct Damage {
    const char* name;
    std::uint32_t copy;
    // Flips bits of one byte with XOR, so the byte always changes. The bytes targeted are block
    // 40's data, its table entry at 2 * 40, the table checksum at tableLength + 14, or byte 7 of
    // the doodle block.
    void (*spoil)(std::vector<std::uint8_t>& save, std::size_t copyOffset, const testing::PublishedLayout& layout);
    // What is still wrong in the damaged copy once the doodle is written.
    bool blockStaysBad, entryStaysBad, tableChecksumStaysBad;
};

const Damage kDamages[] = {
    {"second copy, a block's data", 1,
     [](auto& save, std::size_t at, const auto& layout) { save[at + layout.blocks[40].first + 5] ^= 0x5A; }, true, true,
     false},
    {"second copy, an entry of its table", 1,
     [](auto& save, std::size_t at, const auto& layout) { save[at + layout.tableOffset + 2 * 40] ^= 0x01; }, false,
     true, true},
    {"second copy, its table checksum alone", 1,
     [](auto& save, std::size_t at, const auto& layout) {
         // Only the table checksum is wrong, and the write rewrites it, so no flag stays set.
         save[at + layout.tableOffset + layout.tableLength + 14] ^= 0xFF;
     },
     false, false, false},
    {"second copy, the doodle block", 1,
     [](auto& save, std::size_t at, const auto&) { save[at + 0x1C100 + 7] ^= 0x80; }, false, false, false},
    {"first copy, an entry of its table", 0,
     [](auto& save, std::size_t at, const auto& layout) { save[at + layout.tableOffset + 2 * 40] ^= 0x01; }, false,
     true, true},
};

// A copy damaged before the write is written first: until it is whole on
// the disk, the other copy keeps every checksum it had. The write repairs
// what it rewrites and hides nothing else.
TEST(WriteDoodleToSave, WritesADamagedCopyFirstAndLeavesItsDamageVisible) {
    for (const GamePair pair : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
        const testing::PublishedLayout& layout = testing::publishedLayoutOf(pair);
        const SaveLayout& ours = layoutOf(pair);
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(damage.name);
            std::vector<std::uint8_t> original = testing::makeSyntheticSave(pair);
            // A damaged copy of 1 gives damagedAt = copyStride and wholeAt = 0; a damaged copy of
            // 0 gives the reverse.
            const std::size_t damagedAt = std::size_t{layout.copyStride} * damage.copy;
            const std::size_t wholeAt = std::size_t{layout.copyStride} * (1 - damage.copy);
            damage.spoil(original, damagedAt, layout);
            const std::size_t extent = copyExtent(ours);
            // Slices one copy, extent bytes long, starting at at.
            const auto copyOf = [extent](const std::vector<std::uint8_t>& save, std::size_t at) {
                return std::vector<std::uint8_t>(save.begin() + at, save.begin() + at + extent);
            };
            {
                // With one copy damaged, the pre-write check must still accept the save.
                std::vector<std::uint8_t> bytes = original;
                MemoryFile file(bytes);
                ASSERT_EQ(checkSaveForWriting(file, pair), SaveCheck::Ok);
            }
            std::vector<std::uint8_t> expected = original;
            patchSave(expected, smiley(), pair);

            std::vector<std::uint8_t> bytes = original;
            // An image passes only while the whole copy is byte for byte unchanged, or the damaged
            // copy already equals its fully patched form. So the damaged copy must be complete on
            // disk before the whole copy is touched.
            testing::CutModelFile file(bytes, [&](const std::vector<std::uint8_t>& image) {
                return copyOf(image, wholeAt) == copyOf(original, wholeAt) ||
                       copyOf(image, damagedAt) == copyOf(expected, damagedAt);
            });
            // The writer returns one CopyReport per copy, indexed by copy, describing the save
            // before the write.
            const std::vector<CopyReport> before = writeDoodleToSave(file, smiley(), pair);
            EXPECT_EQ(file.cutFaults, std::vector<std::string>{});
            EXPECT_EQ(bytes, expected);
            ASSERT_EQ(before.size(), 2u);
            EXPECT_FALSE(before[damage.copy].allHold());
            EXPECT_TRUE(before[1 - damage.copy].allHold());

            // Re-verifies both copies after the write to see which damage stays visible.
            const CopyReport damaged = verifyCopy(std::span(bytes).subspan(damagedAt, extent), ours);
            const CopyReport whole = verifyCopy(std::span(bytes).subspan(wholeAt, extent), ours);
            EXPECT_TRUE(whole.allHold());
            EXPECT_EQ(!damaged.badBlocks.empty(), damage.blockStaysBad);
            EXPECT_EQ(!damaged.badTableEntries.empty(), damage.entryStaysBad);
            EXPECT_EQ(!damaged.tableChecksumHolds, damage.tableChecksumStaysBad);
        }
    }
}

TEST(CheckSaveForWriting, RefusesASaveWithBothCopiesDamaged) {
    const GamePair pair = GamePair::BlackWhite2;
    const testing::PublishedLayout& layout = testing::publishedLayoutOf(pair);
    std::vector<std::uint8_t> bytes = testing::makeSyntheticSave(pair);
    // Spoils block data in the second copy and a table entry in the first, so neither copy is
    // whole.
    kDamages[0].spoil(bytes, layout.copyStride, layout);
    kDamages[4].spoil(bytes, 0, layout);
    MemoryFile file(bytes);
    EXPECT_EQ(checkSaveForWriting(file, pair), SaveCheck::BothCopiesDamaged);
    // Still a save of its pair, for reading and for checking.
    EXPECT_EQ(pairsOfSave(file), std::vector<GamePair>{pair});
}

TEST(PatchSave, RefusesASaveTooShortForItsPositions) {
    std::vector<std::uint8_t> bytes = testing::makeSyntheticSave(GamePair::BlackWhite2);
    // One byte short of the end of the doodle write.
    bytes.resize(static_cast<std::size_t>(endOfDoodleWrite(layoutOf(GamePair::BlackWhite2))) - 1);
    const std::vector<std::uint8_t> before = bytes;
    EXPECT_THROW(patchSave(bytes, smiley(), GamePair::BlackWhite2), std::length_error);
    // The throw must come before any byte changes.
    EXPECT_EQ(bytes, before);
}

TEST(CheckSaveForWriting, RefusesWhatIsNotASaveOfTheSelectedPair) {
    const auto bw2 = testing::makeSyntheticSave(GamePair::BlackWhite2);
    const auto bw = testing::makeSyntheticSave(GamePair::BlackWhite);
    auto deleted = bw2;  // in both copies
    // Sets these bytes to 0xFF in both copies; each pair of bytes lies at the end of a table range
    // of its copy in the BlackWhite2 list.
    deleted[0x25FA2] = deleted[0x25FA3] = deleted[0x4BFA2] = deleted[0x4BFA3] = 0xFF;
    auto firstTableBroken = bw2;  // what the second copy is there for
    // Only the first copy is broken, so the second copy still identifies the pair and the check
    // returns Ok.
    firstTableBroken[0x25FA2] ^= 0xFF;
    auto truncated = bw2;
    // The last changeable byte is 0x4BFA3, so a size of 0x4BFA3 is one byte short.
    truncated.resize(0x4BFA3);
    auto padded = bw;
    // 0x47F9C is the BlackWhite last range end 0x47F9B plus one.
    padded.resize(0x47F9C);  // exactly up to the last byte written

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        GamePair selected;
        SaveCheck expected;
        std::vector<GamePair> pairs;  // of the file, whichever is selected
        // clang-format off
    } cases[] = {
        {"black/white 2 save", bw2, GamePair::BlackWhite2, SaveCheck::Ok, {GamePair::BlackWhite2}},
        {"black/white save", bw, GamePair::BlackWhite, SaveCheck::Ok, {GamePair::BlackWhite}},
        {"black/white 2 save, black/white selected", bw2, GamePair::BlackWhite, SaveCheck::OtherPair,
         {GamePair::BlackWhite2}},
        {"black/white save, black/white 2 selected", bw, GamePair::BlackWhite2, SaveCheck::OtherPair,
         {GamePair::BlackWhite}},
        {"dsv of black/white 2", testing::withDsvFooter(bw2), GamePair::BlackWhite2, SaveCheck::Ok,
         {GamePair::BlackWhite2}},
        {"just long enough", padded, GamePair::BlackWhite, SaveCheck::Ok, {GamePair::BlackWhite}},
        {"one byte too short", truncated, GamePair::BlackWhite2, SaveCheck::TooShort, {}},
        {"all 0xFF", std::vector<std::uint8_t>(0x80000, 0xFF), GamePair::BlackWhite2, SaveCheck::TableInvalid, {}},
        {"all zero", std::vector<std::uint8_t>(0x80000, 0x00), GamePair::BlackWhite, SaveCheck::TableInvalid, {}},
        {"deleted in game", deleted, GamePair::BlackWhite2, SaveCheck::TableInvalid, {}},
        {"first copy's table checksum broken", firstTableBroken, GamePair::BlackWhite2, SaveCheck::Ok,
         {GamePair::BlackWhite2}},
        {"first copy's table checksum broken, black/white selected", firstTableBroken, GamePair::BlackWhite,
         SaveCheck::OtherPair, {GamePair::BlackWhite2}},
        {"empty", {}, GamePair::BlackWhite2, SaveCheck::TooShort, {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = c.bytes;
        MemoryFile file(bytes);
        EXPECT_EQ(checkSaveForWriting(file, c.selected), c.expected) << c.name;
        EXPECT_EQ(pairsOfSave(file), c.pairs) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
}

}  // namespace
}  // namespace varnel
