/*
 * Checks that the black/white and black/white 2 layouts match the test support's published facts,
 * and that verifySave reports each broken checksum under the copy it lies in. The first test
 * compares the copy stride, the table's offset and checksum length, and every block's offset and
 * length, then fixes where the doodle block and the table's own checksum sit. The second starts
 * from a synthetic save whose two copies both verify, then flips one bit in each copy and expects
 * each fault to be named in its own copy only.
 */
#include <gtest/gtest.h>

#include "save/SaveVerify.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

TEST(SaveBlocks, TablesAgreeWithThePublishedLayout) {
    for (const GamePair pair : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
        const SaveLayout& layout = layoutOf(pair);
        const testing::PublishedLayout& published = testing::publishedLayoutOf(pair);
        EXPECT_EQ(layout.copyStride, published.copyStride);
        EXPECT_EQ(layout.tableOffset(), published.tableOffset);
        EXPECT_EQ(layout.tableChecksumLength(), published.tableLength);
        ASSERT_EQ(layout.blocks.size(), published.blocks.size());
        for (std::size_t i = 0; i < layout.blocks.size(); ++i) {
            EXPECT_EQ(layout.blocks[i].offset, published.blocks[i].first) << i;
            EXPECT_EQ(layout.blocks[i].length, published.blocks[i].second) << i;
        }
        EXPECT_EQ(layout.doodleBlock(), (SaveBlock{0x1C100, 0x658}));
        EXPECT_EQ(tableEntryOffset(layout, kDoodleBlockIndex), layout.tableOffset() + 0x42);
        // The table's checksum lies 14 bytes past the end of the span it covers.
        EXPECT_EQ(tableChecksumOffset(layout), layout.tableOffset() + layout.tableChecksumLength() + 14);
        // Its two bytes must end inside the first copy, so that a write of it never reaches the
        // second copy.
        EXPECT_LT(tableChecksumOffset(layout) + 2, std::int64_t{layout.copyStride});
    }
}

TEST(SaveBlocks, VerifyReportsEachBrokenChecksumByCopy) {
    for (const GamePair pair : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
        const SaveLayout& layout = layoutOf(pair);
        std::vector<std::uint8_t> save = testing::makeSyntheticSave(pair);
        {
            testing::MemoryFile file(save);
            const auto reports = verifySave(file, pair);
            ASSERT_EQ(reports.size(), 2u);
            EXPECT_TRUE(reports[0].allHold());
            EXPECT_TRUE(reports[1].allHold());
        }
        // Only block 5's data changes, so the stored table entry no longer matches that data: the
        // block and its entry are both reported, while this copy's table checksum still holds.
        save[layout.copyStride + layout.blocks[5].offset + 3] ^= 0x40;  // data of block 5, second copy
        // Entries are two bytes each. Changing entry 40 leaves block 40's data as it was, so no
        // block is bad, but the entry and the table checksum over it both fail.
        save[layout.tableOffset() + 2 * 40] ^= 0x01;                    // table entry 40, first copy
        testing::MemoryFile file(save);
        const auto reports = verifySave(file, pair);
        EXPECT_FALSE(reports[0].tableChecksumHolds);  // the entry is covered by it
        EXPECT_EQ(reports[0].badTableEntries, std::vector<std::size_t>{40});
        EXPECT_TRUE(reports[0].badBlocks.empty());
        EXPECT_TRUE(reports[1].tableChecksumHolds);
        EXPECT_EQ(reports[1].badBlocks, std::vector<std::size_t>{5});
        EXPECT_EQ(reports[1].badTableEntries, std::vector<std::size_t>{5});
    }
}

}  // namespace
}  // namespace varnel
