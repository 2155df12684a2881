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
    void SetUp() override { m_dir = testing::makeScratchFolder("varnel-backup-"); }
    void TearDown() override { fs::remove_all(m_dir); }

    static Bytes content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::set<std::string> namesHere(const fs::path& folder) {
        std::set<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(pathToUtf8(entry.path().filename()));
        }
        return names;
    }

    fs::path m_dir;
};

// 2026-12-16 05:30:12, local time, as the backup's name shows it.
std::time_t aMoment() {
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
    const Bytes save = testing::withDsvFooter(testing::makeSyntheticSave(GamePair::BlackWhite2));
    Bytes bytes = save;
    testing::MemoryFile file(bytes, "/home/player/saves/game.dsv");
    file.seek(1234, SeekFrom::Begin);                    // wherever the file stands, the whole of it
    const fs::path folder = m_dir / "data" / "backups";  // made as needed

    const fs::path first = backUpSave(file, folder, aMoment());
    const fs::path second = backUpSave(file, folder, aMoment());
    const fs::path third = backUpSave(file, folder, aMoment() + 1);
    EXPECT_EQ(first, folder / "game.dsv.20261216-053012.bak");
    EXPECT_EQ(second, folder / "game.dsv.20261216-053012-2.bak");
    EXPECT_EQ(third, folder / "game.dsv.20261216-053013.bak");
    for (const fs::path& backup : {first, second, third}) EXPECT_TRUE(content(backup) == save) << backup;
    EXPECT_EQ(bytes, save);
}

TEST_F(SaveBackupTest, AFailureLeavesNoBackupBehind) {
    const Bytes save = testing::makeSyntheticSave(GamePair::BlackWhite);
    const fs::path folder = m_dir / "backups";

    // The save cannot be read, at whichever operation.
    bool reached = true;
    for (long failAt = 1; reached; ++failAt) {
        Bytes bytes = save;
        reached = false;
        const auto file = testing::FaultyFile::opener(bytes, failAt, &reached)("/saves/game.sav", FileAccess::Read);
        try {
            backUpSave(*file, folder, aMoment());
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), "/saves/game.sav");
        }
        if (reached) {
            EXPECT_EQ(namesHere(folder), std::set<std::string>{}) << "operation " << failAt;
        }
        EXPECT_EQ(bytes, save);
    }

    // The folder cannot be made: a file is in its way.
    std::ofstream(m_dir / "in the way") << "a file";
    Bytes bytes = save;
    testing::MemoryFile file(bytes);
    try {
        backUpSave(file, m_dir / "in the way" / "backups", aMoment());
        ADD_FAILURE() << "a backup below a file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), FileErrorKind::NotAFolder);
    }
    EXPECT_THROW(backUpSave(file, {}, aMoment()), FileError);
}

// A part cut off by a crash never bears a backup's name, and the next
// backup removes it - unless another backup is still writing it.
TEST_F(SaveBackupTest, PartsLeftByACrashGoAndNeverCountAsBackups) {
    const Bytes save = testing::makeSyntheticSave(GamePair::BlackWhite2);
    const fs::path folder = m_dir / "backups";
    fs::create_directories(folder);
    std::ofstream(folder / "game.sav.20261216-053011.bak.part") << "cut off";
    const fs::path busy = folder / "game.sav.20261216-053010.bak.part";
    std::ofstream(busy) << "being written";
    const auto held = openExistingFileOrThrow(busy, FileAccess::ReadWrite);

    Bytes bytes = save;
    testing::MemoryFile file(bytes, "/saves/game.sav");
    const fs::path made = backUpSave(file, folder, aMoment());
    EXPECT_EQ(namesHere(folder),
              (std::set<std::string>{"game.sav.20261216-053012.bak", "game.sav.20261216-053010.bak.part"}));
    EXPECT_TRUE(content(made) == save);

    // A failing copy leaves neither a backup nor a part.
    fs::remove(made);
    bool reached = true;
    for (long failAt = 1; reached; ++failAt) {
        reached = false;
        Bytes failing = save;
        const auto faulty = testing::FaultyFile::opener(failing, failAt, &reached)("/saves/game.sav", FileAccess::Read);
        try {
            backUpSave(*faulty, folder, aMoment());
            fs::remove(folder / "game.sav.20261216-053012.bak");
        } catch (const FileError&) {}
        EXPECT_EQ(namesHere(folder), std::set<std::string>{"game.sav.20261216-053010.bak.part"}) << failAt;
    }
}

// The save's middle gives way to keep the name within the file system's
// 255 bytes; the start, the extension, the moment and ".bak" stay.
TEST_F(SaveBackupTest, ALongSaveNameIsShortenedInTheMiddle) {
#ifdef _WIN32
    // Windows counts a name in UTF-16 units: the same name is 90 of them,
    // far from the limit, and needs no cut.
    GTEST_SKIP() << "a name long in bytes, as POSIX file systems count them";
#endif
    const Bytes save = testing::makeSyntheticSave(GamePair::BlackWhite);
    // 244 bytes in all, with three-byte characters that a cut must not split.
    std::string name = "start-";
    while (name.size() < 244 - 4 - 3) name += "涂";
    name += std::string(244 - 4 - name.size(), 'x') + ".sav";
    ASSERT_EQ(name.size(), 244u);
    Bytes bytes = save;
    testing::MemoryFile file(bytes, fs::path("/saves") / name);
    const fs::path made = backUpSave(file, m_dir / "backups", aMoment());
    const std::string madeName = made.filename().string();
    EXPECT_LE(madeName.size() + 5, 255u);  // its part's name too
    EXPECT_EQ(madeName.rfind("start-涂", 0), 0u) << madeName;
    EXPECT_NE(madeName.find("涂…涂"), std::string::npos) << madeName;
    const std::string end = "涂xxx.sav.20261216-053012.bak";
    EXPECT_EQ(madeName.compare(madeName.size() - end.size(), end.size(), end), 0) << madeName;
    EXPECT_TRUE(content(made) == save);
    // Another backup of the same moment: the same cut, and "-2".
    EXPECT_EQ(backUpSave(file, m_dir / "backups", aMoment()).filename().string().size(), madeName.size() + 2);
}

#ifndef _WIN32
// Backups hold the user's saves: a backup is no more readable than its save,
// and a backup folder that Varnel makes is the user's alone.
TEST_F(SaveBackupTest, ABackupIsNoMoreReadableThanItsSave) {
    const Bytes save = testing::makeSyntheticSave(GamePair::BlackWhite2);
    const fs::path folder = m_dir / "data" / "backups";
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        const fs::path path = m_dir / "game.sav";
        fs::remove(path);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
        fs::permissions(path, mode);
        const auto file = openExistingFileOrThrow(path, FileAccess::ReadWrite);
        const fs::path made = backUpSave(*file, folder, aMoment());
        EXPECT_EQ(fs::status(made).permissions(), mode);
        fs::remove(made);
    }
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(m_dir / "data").permissions(), fs::perms::owner_all);
}
#endif

}  // namespace
}  // namespace varnel
