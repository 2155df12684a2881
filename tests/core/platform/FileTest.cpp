#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <iterator>
#include <set>
#include <vector>

#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "support/MemoryFile.hpp"
#include "support/ScratchFolder.hpp"

namespace varnel {
namespace {

namespace fs = std::filesystem;

class FileTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = testing::MakeScratchFolder("varnel-file-"); }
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

// What a failed open, creation or replacement raises, or nothing when it worked.
template <typename Operation>
std::optional<FileErrorKind> FailureOf(Operation operation, fs::path* path = nullptr) {
    try {
        operation();
    } catch (const FileError& error) {
        if (path != nullptr) *path = error.path();
        return error.kind();
    }
    return std::nullopt;
}

const std::vector<std::uint8_t> kPicture = {'B', 'M', 'n', 'e', 'w'};

// Every refusal tells why, naming the file, or for a new file that cannot be
// made the folder that refuses it; and what was there stays as it was.
TEST_F(FileTest, EveryRefusalSaysWhy) {
    const fs::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = m_dir / "folder.sav";
    fs::create_directory(folder);
    const fs::path readOnly = Make("readonly.sav", "doodle");
    // No write bit for anyone: read-only even for root, as on Windows.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path held = Make("held.sav", "doodle");
    const auto holder = OpenExistingFile(held, FileAccess::Read);
    ASSERT_NE(holder, nullptr);
    const fs::path missing = m_dir / "missing.sav";
    const fs::path noFolder = m_dir / "no folder" / "x.bmp";

    using Kind = FileErrorKind;
    const auto open = [](const fs::path& path, FileAccess access) {
        return [=] { OpenExistingFileOrThrow(path, access); };
    };
    const auto create = [](const fs::path& path) { return [=] { CreateNewFileOrThrow(path); }; };
    const auto replace = [](const fs::path& path) { return [=] { ReplaceFileContent(path, kPicture); }; };
    const struct {
        const char* what;
        std::function<void()> operation;
        Kind kind;
        fs::path named;
    } cases[] = {
        {"open a missing file", open(missing, FileAccess::Read), Kind::Missing, missing},
        {"open in a missing folder", open(noFolder, FileAccess::ReadWrite), Kind::Missing, noFolder},
        {"read a folder", open(folder, FileAccess::Read), Kind::Folder, folder},
        {"write a folder", open(folder, FileAccess::ReadWrite), Kind::Folder, folder},
        {"read a pipe", open(fifo, FileAccess::Read), Kind::NotAFile, fifo},  // and does not hang
        {"write a pipe", open(fifo, FileAccess::ReadWrite), Kind::NotAFile, fifo},
        {"write a read-only file", open(readOnly, FileAccess::ReadWrite), Kind::ReadOnly, readOnly},
        {"read a held file", open(held, FileAccess::Read), Kind::InUse, held},
        {"write a held file", open(held, FileAccess::ReadWrite), Kind::InUse, held},
        {"create over a file", create(readOnly), Kind::Exists, readOnly},
        {"create over a folder", create(folder), Kind::Exists, folder},
        {"create in a missing folder", create(noFolder), Kind::Missing, noFolder.parent_path()},
        {"replace a read-only file", replace(readOnly), Kind::ReadOnly, readOnly},
        {"replace a held file", replace(held), Kind::InUse, held},
        {"replace a folder", replace(folder), Kind::Folder, folder},
        {"replace a pipe", replace(fifo), Kind::NotAFile, fifo},  // and does not hang
        {"replace in a missing folder", replace(noFolder), Kind::Missing, noFolder.parent_path()},
        {"make a folder below a file", [&] { CreateFolders(readOnly / "backups"); }, Kind::NotAFolder,
         readOnly / "backups"},
    };
    for (const auto& c : cases) {
        fs::path named;
        EXPECT_EQ(FailureOf(c.operation, &named), c.kind) << c.what;
        EXPECT_EQ(named, c.named) << c.what;
    }
    EXPECT_EQ(Content(readOnly), "doodle");
    EXPECT_EQ(Content(held), "doodle");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(Names(), (std::set<std::string>{"fifo", "folder.sav", "readonly.sav", "held.sav"}));

    // The forms that give null refuse alike.
    EXPECT_EQ(OpenExistingFile(missing, FileAccess::Read), nullptr);
    EXPECT_EQ(OpenExistingFile(readOnly, FileAccess::ReadWrite), nullptr);
    EXPECT_NE(OpenExistingFile(readOnly, FileAccess::Read), nullptr);
    EXPECT_EQ(CreateNewFile(readOnly), nullptr);
}

TEST_F(FileTest, AnOpenFileIsHeldUntilClosed) {
    const fs::path path = Make("held.sav", "doodle");
    {
        const auto held = OpenExistingFile(path, FileAccess::Read);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(OpenExistingFile(path, FileAccess::ReadWrite), nullptr);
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

TEST_F(FileTest, CreatingMakesNewFilesAndFolders) {
    const auto fresh = CreateNewFile(m_dir / "new.bmp");
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(fs::exists(m_dir / "new.bmp"));
    CreateFolders(m_dir / "a" / "b");
    CreateFolders(m_dir / "a" / "b");  // there already: nothing to do
    EXPECT_TRUE(fs::is_directory(m_dir / "a" / "b"));
}

TEST_F(FileTest, ReplacingKeepsThePermissionsAndLeavesNoOtherFile) {
    const fs::path old = Make("old.bmp", "an older and longer content");
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    bool heldMeanwhile = false;
    const auto createNew = [&](const fs::path& path) {
        heldMeanwhile = OpenExistingFile(old, FileAccess::Read) == nullptr;
        return CreateNewFile(path);
    };
    ReplaceFileContent(old, kPicture, createNew);
    EXPECT_TRUE(heldMeanwhile);  // no other command gets at the old file half-way
    EXPECT_EQ(Content(old), "BMnew");
    EXPECT_EQ(fs::status(old).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);

    ReplaceFileContent(m_dir / "new.bmp", kPicture);
    EXPECT_EQ(Content(m_dir / "new.bmp"), "BMnew");

    // Through a link: the file it points to gets the content, the link stays.
    const fs::path pointed = Make("pointed.bmp", "old");
    fs::create_symlink(pointed, m_dir / "link.bmp");
    ReplaceFileContent(m_dir / "link.bmp", kPicture);
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.bmp"));
    EXPECT_EQ(Content(pointed), "BMnew");

    EXPECT_EQ(Names(), (std::set<std::string>{"old.bmp", "new.bmp", "pointed.bmp", "link.bmp"}));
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

TEST(FileError, NamesTheFullPathWhatFailedAndTheSystemsOwnText) {
    const FileError error("/home/player/存档/game.sav", FileErrorKind::Write, EIO);
    EXPECT_EQ(DescribeFileError(error), "写入文件时出错：\n/home/player/存档/game.sav\n（系统错误 " +
                                            std::to_string(EIO) + "：" + std::strerror(EIO) + "）");
    EXPECT_NE(DescribeFileError(FileError("a", FileErrorKind::DiskFull)).find("磁盘"), std::string::npos);
}

}  // namespace
}  // namespace varnel
