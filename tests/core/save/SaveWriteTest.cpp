/*
 * Drives writeDoodleToSaveFile to each result a caller can be told: a save that cannot be opened,
 * refusals, an unknown pair, a failing read, a backup folder that cannot be made, a full write,
 * and a write cut short after its backup. Each case runs on bytes held in memory, opened through
 * FaultyFile's opener, which fails at the numbered operation. The case then checks the result and
 * the refusal, whether the bytes changed, which copies are named as damaged, the held file, the
 * error, and the backup path reported through backupMade. A second loop raises the failing
 * operation until the outcome is PartlyWritten.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "format/ByteOrder.hpp"
#include "save/Crc16.hpp"
#include "save/SaveWrite.hpp"
#include "support/MemoryFile.hpp"
#include "support/ScratchFolder.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Result = SaveWriteOutcome::Result;

// A black/white 2 save whose black/white table verifies too: no pair can be
// told from it.
Bytes saveOfBothPairs() {
    Bytes save = testing::makeSyntheticSave(GamePair::BlackWhite2);
    const testing::PublishedLayout& bw = testing::publishedLayoutOf(GamePair::BlackWhite);
    // Stores a valid black/white table CRC at that pair's checksum offset, so the tables of both
    // pairs verify in the same bytes.
    writeU16le(save, bw.tableOffset + bw.tableLength + 14,
               crc16Ccitt(std::span(save).subspan(bw.tableOffset, bw.tableLength)));
    return save;
}

// Every way a write can end, as the window and varnel-cli are told it.
TEST(WriteDoodleToSaveFile, EachOutcomeSaysWhatHappened) {
    const fs::path scratch = testing::makeScratchFolder("varnel-save-write-");
    const fs::path backups = scratch / "backups";
    std::ofstream(scratch / "in the way") << "a file";
    const Bytes whole = testing::makeSyntheticSave(GamePair::BlackWhite2);
    Bytes secondDamaged = whole;
    // Breaks block 40 of the second copy only. bothDamaged repeats the change in the first copy,
    // so that neither copy is whole.
    secondDamaged[0x26000 + 0x1DD00 + 5] ^= 0x5A;  // block 40 of the second copy
    Bytes bothDamaged = secondDamaged;
    bothDamaged[0x1DD00 + 5] ^= 0x5A;

    const struct {
        const char* what;
        Bytes save;
        std::optional<GamePair> pair;
        std::optional<fs::path> backupFolder;
        long failAt;  // 0: no operation on the save fails; -1: it cannot be opened
        Result result;
        SaveCheck refusal;
        bool written;  // the save changed
        std::vector<std::uint32_t> damaged;
        // clang-format off
    } cases[] = {
        {"cannot be opened", whole, GamePair::BlackWhite2, backups, -1, Result::CannotOpen, SaveCheck::Ok, false, {}},
        {"other pair", whole, GamePair::BlackWhite, backups, 0, Result::Refused, SaveCheck::OtherPair, false, {}},
        {"no save", Bytes(0x80000, 0xFF), {}, backups, 0, Result::Refused, SaveCheck::TableInvalid, false, {}},
        {"both copies damaged", bothDamaged, {}, backups, 0, Result::Refused, SaveCheck::BothCopiesDamaged, false, {}},
        {"pair unknown", saveOfBothPairs(), {}, backups, 0, Result::PairUnknown, SaveCheck::Ok, false, {}},
        {"reading fails", whole, GamePair::BlackWhite2, backups, 1, Result::Failed, SaveCheck::Ok, false, {}},
        {"no backup folder", whole, GamePair::BlackWhite2, scratch / "in the way" / "backups", 0,
         Result::BackupFailed, SaveCheck::Ok, false, {}},
        {"written", whole, {}, backups, 0, Result::Written, SaveCheck::Ok, true, {}},
        {"written without a backup", whole, GamePair::BlackWhite2, {}, 0, Result::Written, SaveCheck::Ok, true, {}},
        {"second copy damaged", secondDamaged, GamePair::BlackWhite2, backups, 0, Result::Written, SaveCheck::Ok,
         true, {1}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a backup folder, so a backup left by an earlier case cannot
        // pass for this one's.
        fs::remove_all(backups);
        Bytes bytes = c.save;
        // The fields are, in order: the save path, the doodle, the pair, the backup folder, and
        // then openFile and backupMade, which are set below.
        SaveWriteRequest request{"/saves/game.sav", testing::testDoodle(), c.pair, c.backupFolder, {}, {}};
        // A null file stands for a save that cannot be opened. Otherwise FaultyFile fails at
        // operation failAt, and at none when failAt is 0.
        request.openFile = c.failAt < 0 ? FileOpener([](const fs::path&, FileAccess) { return nullptr; })
                                        : testing::FaultyFile::opener(bytes, c.failAt);
        fs::path told;
        request.backupMade = [&told](const fs::path& backup) { told = backup; };
        const SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(bytes != c.save, c.written);
        EXPECT_EQ(outcome.damagedCopies(), c.damaged);
        EXPECT_EQ(outcome.file != nullptr, c.result == Result::Written);  // held while success is told
        EXPECT_EQ(outcome.error.has_value(), c.result == Result::Failed || c.result == Result::BackupFailed);
        EXPECT_EQ(told, outcome.backup);
        // A backup path is reported only when the save was changed and a folder was given.
        EXPECT_EQ(!outcome.backup.empty(), c.written && c.backupFolder.has_value());
        if (c.written) {
            // After a write, the doodle checksums of the first copy must verify.
            EXPECT_TRUE(testing::doodleChecksumsHold(bytes, GamePair::BlackWhite2, 0));
        }
    }

    // Part-way: the first failing write after the backup; the backup is named.
    for (long failAt = 1;; ++failAt) {
        Bytes bytes = whole;
        bool reached = false;
        SaveWriteRequest request{"/saves/game.sav",
                                 testing::testDoodle(),
                                 GamePair::BlackWhite2,
                                 backups,
                                 testing::FaultyFile::opener(bytes, failAt, &reached),
                                 {}};
        const SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
        // If reached is false, failAt lies past the last operation, and the loop would have run
        // out without ever meeting a partial write.
        ASSERT_TRUE(reached) << "no failure left the save part written";
        // Low failAt values fail while reading or while backing up, which gives other results, so
        // those are skipped until a failure lands in the write itself.
        if (outcome.result != Result::PartlyWritten) continue;
        EXPECT_TRUE(outcome.error.has_value());
        EXPECT_FALSE(outcome.backup.empty());
        // After a partial write the file is released, not held as it is on success.
        EXPECT_EQ(outcome.file, nullptr);
        break;
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace varnel
