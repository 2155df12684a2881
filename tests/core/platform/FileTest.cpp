#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "support/MemoryFile.hpp"

namespace varnel {
namespace {

namespace fs = std::filesystem;

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("varnel-file-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_dir);
    }

    fs::path Make(const std::string& name, const std::string& content) {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir)) names.insert(entry.path().filename());
        return names;
    }

    fs::path m_dir;
};

TEST_F(FileTest, OpensOnlyExistingRegularFiles) {
    const fs::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const FileAccess access : {FileAccess::Read, FileAccess::ReadWrite}) {
        EXPECT_EQ(OpenExistingFile(m_dir / "missing.sav", access), nullptr);
        EXPECT_EQ(OpenExistingFile(m_dir, access), nullptr);
        EXPECT_EQ(OpenExistingFile(fifo, access), nullptr);  // and does not hang
    }
    EXPECT_FALSE(fs::exists(m_dir / "missing.sav"));
}

TEST_F(FileTest, AFileWithoutWriteBitsIsReadOnlyEvenForRoot) {
    const fs::path path = Make("readonly.sav", "doodle");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(OpenExistingFile(path, FileAccess::ReadWrite), nullptr);
    EXPECT_FALSE(ReplaceFileContent(path, std::vector<std::uint8_t>{'B', 'M'}));
    EXPECT_NE(OpenExistingFile(path, FileAccess::Read), nullptr);
    EXPECT_EQ(Content(path), "doodle");
}

TEST_F(FileTest, AnOpenFileIsHeldExclusively) {
    const fs::path path = Make("held.sav", "doodle");
    {
        const auto held = OpenExistingFile(path, FileAccess::Read);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(OpenExistingFile(path, FileAccess::Read), nullptr);
        EXPECT_EQ(OpenExistingFile(path, FileAccess::ReadWrite), nullptr);
        EXPECT_FALSE(ReplaceFileContent(path, std::vector<std::uint8_t>{'B', 'M'}));
        EXPECT_EQ(Content(path), "doodle");  // a refused replacement leaves the content
    }
    EXPECT_NE(OpenExistingFile(path, FileAccess::ReadWrite), nullptr);
}

TEST_F(FileTest, SeeksReadsAndWritesLikeAPlainFile) {
    const fs::path path = Make("plain.sav", "0123456789");
    const auto file = OpenExistingFile(path, FileAccess::ReadWrite);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Path(), fs::absolute(path));
    EXPECT_EQ(file->Size(), 10u);

    std::vector<std::uint8_t> buffer(4);
    file->Seek(3, SeekFrom::Begin);
    ASSERT_EQ(file->Read(buffer), 4u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "3456");
    file->Seek(1, SeekFrom::Current);
    EXPECT_EQ(file->Read(buffer), 2u);  // fewer at the end, and no error
    file->Seek(100, SeekFrom::Begin);   // beyond the end is allowed
    EXPECT_EQ(file->Read(buffer), 0u);

    const std::uint8_t ab[] = {'a', 'b'};
    file->Seek(-4, SeekFrom::Current);
    file->Write(ab);
    EXPECT_EQ(Content(path), std::string("0123456789") + std::string(86, '\0') + "ab");
    EXPECT_THROW(file->Seek(-1, SeekFrom::Begin), FileError);
}

TEST_F(FileTest, CreatingMakesOnlyNewFiles) {
    const fs::path path = Make("out.bmp", "an older content");
    EXPECT_EQ(CreateNewFile(path), nullptr);
    EXPECT_EQ(Content(path), "an older content");

    const auto fresh = CreateNewFile(m_dir / "new.bmp");
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(fs::exists(m_dir / "new.bmp"));
    EXPECT_EQ(CreateNewFile(m_dir / "no-such-folder" / "x.bmp"), nullptr);
}

const std::vector<std::uint8_t> kPicture = {'B', 'M', 'n', 'e', 'w'};

TEST_F(FileTest, ReplacingKeepsThePermissionsAndLeavesNoOtherFile) {
    const fs::path old = Make("old.bmp", "an older and longer content");
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    bool heldMeanwhile = false;
    const auto createNew = [&](const fs::path& path) {
        heldMeanwhile = OpenExistingFile(old, FileAccess::Read) == nullptr;
        return CreateNewFile(path);
    };
    EXPECT_TRUE(ReplaceFileContent(old, kPicture, createNew));
    EXPECT_TRUE(heldMeanwhile);  // no other command gets at the old file half-way
    EXPECT_EQ(Content(old), "BMnew");
    EXPECT_EQ(fs::status(old).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);

    EXPECT_TRUE(ReplaceFileContent(m_dir / "new.bmp", kPicture));
    EXPECT_EQ(Content(m_dir / "new.bmp"), "BMnew");

    // Through a link: the file it points to gets the content, the link stays.
    const fs::path pointed = Make("pointed.bmp", "old");
    fs::create_symlink(pointed, m_dir / "link.bmp");
    EXPECT_TRUE(ReplaceFileContent(m_dir / "link.bmp", kPicture));
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.bmp"));
    EXPECT_EQ(Content(pointed), "BMnew");

    EXPECT_EQ(Names(), (std::set<std::string>{"old.bmp", "new.bmp", "pointed.bmp", "link.bmp"}));
}

TEST_F(FileTest, WhatIsNoPlainFileIsNotReplaced) {
    const fs::path fifo = m_dir / "fifo.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(m_dir / "folder.bmp");
    for (const fs::path& path : {fifo, m_dir / "folder.bmp"}) {
        EXPECT_FALSE(ReplaceFileContent(path, kPicture)) << path;  // and does not hang
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_empty(m_dir / "folder.bmp"));
    EXPECT_EQ(Names(), (std::set<std::string>{"fifo.bmp", "folder.bmp"}));
}

TEST_F(FileTest, AWriteThatFailsPartWayLeavesTheOldFileAndNothingElse) {
    const fs::path old = Make("old.bmp", "old content");
    for (const std::size_t room : {std::size_t{0}, std::size_t{2}, kPicture.size() - 1}) {
        for (const fs::path& path : {old, m_dir / "new.bmp"}) {
            try {
                ReplaceFileContent(path, kPicture, testing::FullDisk::Creator(room));
                ADD_FAILURE() << "no error with room for " << room << " bytes";
            } catch (const FileError& error) {
                EXPECT_EQ(error.kind(), FileErrorKind::DiskFull);
            }
        }
        EXPECT_EQ(Content(old), "old content");
        EXPECT_EQ(Names(), std::set<std::string>{"old.bmp"}) << "room for " << room << " bytes";
    }
}

TEST(FileError, NamesTheFullPathAndWhatFailed) {
    const FileError error("/home/player/存档/game.sav", FileErrorKind::Write, 5);
    const std::string text = DescribeFileError(error);
    EXPECT_NE(text.find("/home/player/存档/game.sav"), std::string::npos) << text;
    EXPECT_NE(text.find("写入"), std::string::npos) << text;
    EXPECT_NE(DescribeFileError(FileError("a", FileErrorKind::DiskFull)).find("磁盘"), std::string::npos);
}

}  // namespace
}  // namespace varnel
