#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/SaveBackup.hpp"
#include "support/MemoryFile.hpp"
#include "support/ScratchFolder.hpp"
#include "support/SyntheticSave.hpp"

namespace varnel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class SaveBackupTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = testing::MakeScratchFolder("varnel-backup-"); }
    void TearDown() override { fs::remove_all(m_dir); }

    static Bytes Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::set<std::string> Names(const fs::path& folder) {
        std::set<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(PathToUtf8(entry.path().filename()));
        }
        return names;
    }

    fs::path m_dir;
};

// 2026-12-16 05:30:12, local time, as the backup's name shows it.
std::time_t AMoment() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 16;
    local.tm_hour = 5;
    local.tm_min = 30;
    local.tm_sec = 12;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST_F(SaveBackupTest, CopiesTheWholeSaveUnderANameNoOtherBackupHas) {
    const Bytes save = testing::WithDsvFooter(testing::MakeSyntheticSave(GamePair::BlackWhite2));
    Bytes bytes = save;
    testing::MemoryFile file(bytes, "/home/player/saves/game.dsv");
    file.Seek(1234, SeekFrom::Begin);  // wherever the file stands, the whole of it
    const fs::path folder = m_dir / "data" / "backups";  // made as needed

    const fs::path first = BackUpSave(file, folder, AMoment());
    const fs::path second = BackUpSave(file, folder, AMoment());
    const fs::path third = BackUpSave(file, folder, AMoment() + 1);
    EXPECT_EQ(first, folder / "game.dsv.20261216-053012.bak");
    EXPECT_EQ(second, folder / "game.dsv.20261216-053012-2.bak");
    EXPECT_EQ(third, folder / "game.dsv.20261216-053013.bak");
    for (const fs::path& backup : {first, second, third}) EXPECT_TRUE(Content(backup) == save) << backup;
    EXPECT_EQ(bytes, save);
}

TEST_F(SaveBackupTest, AFailureLeavesNoBackupBehind) {
    const Bytes save = testing::MakeSyntheticSave(GamePair::BlackWhite);
    const fs::path folder = m_dir / "backups";

    // The save cannot be read, at whichever operation.
    bool reached = true;
    for (long failAt = 1; reached; ++failAt) {
        Bytes bytes = save;
        reached = false;
        const auto file = testing::FaultyFile::Opener(bytes, failAt, &reached)("/saves/game.sav", FileAccess::Read);
        try {
            BackUpSave(*file, folder, AMoment());
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), "/saves/game.sav");
        }
        if (reached) {
            EXPECT_EQ(Names(folder), std::set<std::string>{}) << "operation " << failAt;
        }
        EXPECT_EQ(bytes, save);
    }

    // The folder cannot be made: a file is in its way.
    std::ofstream(m_dir / "in the way") << "a file";
    Bytes bytes = save;
    testing::MemoryFile file(bytes);
    try {
        BackUpSave(file, m_dir / "in the way" / "backups", AMoment());
        ADD_FAILURE() << "a backup below a file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), FileErrorKind::NotAFolder);
    }
    EXPECT_THROW(BackUpSave(file, {}, AMoment()), FileError);
}

}  // namespace
}  // namespace varnel
