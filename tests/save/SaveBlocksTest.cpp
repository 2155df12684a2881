/*
 * Checks the block tables that BlocksOf and LayoutOf give for both later game pairs, then breaks a
 * synthetic save at chosen bytes and checks that VerifySave reports each broken checksum against
 * the right copy.
 */
#include <gtest/gtest.h>

#include "save/SaveBlocks.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

TEST(SaveBlocks, TablesHoldTheDoodleBlockAtItsIndex) {
    for (const GamePair pair : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
        const std::vector<SaveBlock> blocks = BlocksOf(pair);
        const SaveLayout& layout = LayoutOf(pair);
        // Each block has one two-byte entry in the table, so the table checksum covers exactly
        // twice as many bytes as there are blocks.
        ASSERT_EQ(blocks.size() * 2, layout.tableChecksumLength);  // one table entry per block
        EXPECT_EQ(blocks[kTableEntryOffset / 2].offset, 0x1C100u);
        EXPECT_EQ(blocks[kTableEntryOffset / 2].length, kBlockChecksumRange);
        for (std::size_t i = 1; i < blocks.size(); ++i) {  // in order, none overlapping
            // Each block must start at least four bytes past the end of the one before, leaving
            // room for the four bytes that follow each block.
            EXPECT_GE(blocks[i].offset, blocks[i - 1].offset + blocks[i - 1].length + 4) << i;
        }
        // Both bytes of the table checksum must lie inside the first copy, before the second copy
        // begins at copyStride.
        EXPECT_LT(TableChecksumOffset(layout) + 2, std::int64_t{layout.copyStride});
    }
}

TEST(SaveBlocks, VerifyReportsEachBrokenChecksumByCopy) {
    for (const GamePair pair : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
        const SaveLayout& layout = LayoutOf(pair);
        std::vector<std::uint8_t> save = testing::MakeSyntheticSave(pair);
        {
            testing::MemoryFile file(save);
            const auto reports = VerifySave(file, pair);
            ASSERT_EQ(reports.size(), 2u);
            EXPECT_TRUE(reports[0].AllHold());
            EXPECT_TRUE(reports[1].AllHold());
        }
        const std::vector<SaveBlock> blocks = BlocksOf(pair);
        // Block 5's data no longer matches the checksum stored after it or its table entry, since
        // both still hold the old value; only the second copy is touched.
        save[layout.copyStride + blocks[5].offset + 3] ^= 0x40;  // data of block 5, second copy
        // Only the stored entry changes, so block 40's data still matches its own checksum, but
        // the table checksum over all entries fails in the first copy.
        save[layout.tableOffset + 2 * 40] ^= 0x01;                // table entry 40, first copy
        testing::MemoryFile file(save);
        const auto reports = VerifySave(file, pair);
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
