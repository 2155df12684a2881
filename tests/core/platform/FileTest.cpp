/*
 * Exercises the platform file layer against real files, each test in a fresh scratch folder. It
 * covers opening with each access mode, creating files and folders, replacing a file's content
 * through a temporary file, and the kind, path and text of every FileError. The FileTest fixture
 * sets m_dir in SetUp and wipes it in TearDown, and its helpers build, read and list files through
 * reachable(), which on Windows is the same systemPath the layer uses. Windows-only helpers stand
 * in for another program holding a file, and drive the recovery steps of a replacement one state
 * at a time. Most replacement tests end by listing the folder, so no temporary or backup file may
 * be left behind.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "platform/Paths.hpp"
#include "support/MemoryFile.hpp"
#include "support/ScratchFolder.hpp"
#ifdef _WIN32
#include "platform/ReplaceSteps_win.hpp"
#endif

namespace varnel {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// What the file layer hands to Windows, so the tests reach every path it does.
fs::path reachable(const fs::path& path) { return systemPath(path); }
#else
// Elsewhere paths go to the system as given, so the helpers use them unchanged.
fs::path reachable(const fs::path& path) { return path; }
#endif

class FileTest : public ::testing::Test {
protected:
    // Each test gets its own empty folder, so every name namesHere lists belongs to that test.
    void SetUp() override { m_dir = testing::makeScratchFolder("varnel-file-"); }
    void TearDown() override {
        // Windows removes no read-only file.
        for (const auto& entry : fs::recursive_directory_iterator(reachable(m_dir))) {
            // Write permission is restored first so read-only files can be removed; links are
            // skipped because fs::permissions follows a link to its target, which may lie outside
            // m_dir or be missing.
            if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        }
        fs::remove_all(reachable(m_dir));
    }

    // Writes in binary so the content lands byte for byte, and returns the plain path under m_dir
    // rather than the reachable form, so tests compare it with the paths they build.
    fs::path make(const fs::path& name, const std::string& content) {
        const fs::path path = m_dir / name;
        std::ofstream(reachable(path), std::ios::binary) << content;
        return path;
    }
    static std::string content(const fs::path& path) {
        std::ifstream in(reachable(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::set<std::string> namesHere() const { return namesIn(m_dir); }
    // Lists only the folder's direct entries, converted with pathToUtf8 so the sets compare as
    // UTF-8 strings on every platform.
    static std::set<std::string> namesIn(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(reachable(folder))) {
            names.insert(pathToUtf8(entry.path().filename()));
        }
        return names;
    }

    // The test's scratch folder: set in SetUp, removed with all its content in TearDown.
    fs::path m_dir;
};

#ifdef _WIN32
// Another program, which opens files its own way: for writing, sharing
// everything with whoever holds the file.
bool anotherProgramCanWrite(const fs::path& path) {
    // Succeeds only when the file exists, its attributes allow writing and no open handle denies
    // write sharing; the handle is closed at once, so the probe holds nothing afterwards.
    const HANDLE handle =
        ::CreateFileW(systemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(handle);
    return true;
}

// A file another program holds open for reading, sharing neither writing nor
// deleting: it can be neither moved nor removed meanwhile.
class HeldByAnotherProgram {
public:
    // With FILE_SHARE_READ alone, any later open that asks to write or delete is refused until
    // this object is destroyed; if the open fails, m_handle is INVALID_HANDLE_VALUE and holds()
    // reports false.
    explicit HeldByAnotherProgram(const fs::path& path)
        : m_handle(::CreateFileW(systemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                 nullptr)) {}
    ~HeldByAnotherProgram() { ::CloseHandle(m_handle); }
    // Copying is deleted so no two objects close the same handle.
    HeldByAnotherProgram(const HeldByAnotherProgram&) = delete;
    HeldByAnotherProgram& operator=(const HeldByAnotherProgram&) = delete;
    bool holds() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

bool isLink(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(systemPath(path).c_str());
    // A symbolic link shows as a reparse point, so this attribute tells the link from the file it
    // leads to.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
bool makeLink(const fs::path& target, const fs::path& link) {
    // The unprivileged flag lets a link be made without administrator rights where the system
    // allows it; isLink is asked as well, so a call that reports success without making a link
    // counts as failure.
    return ::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
           isLink(link);
}
#else
bool makeLink(const fs::path& target, const fs::path& link) {
    std::error_code failed;
    // The error_code form turns a refusal, such as a system without link rights, into false
    // instead of an exception.
    fs::create_symlink(target, link, failed);
    return !failed;
}
bool isLink(const fs::path& path) { return fs::is_symlink(path); }
#endif

// Whether a read-only file is one here: wine run by root lets anyone write it.
bool systemKeepsReadOnly([[maybe_unused]] const fs::path& readOnly) {
#ifdef _WIN32
    // On Windows a read-only file counts as one only if a writer is actually refused.
    return !anotherProgramCanWrite(readOnly);
#else
    // Elsewhere every write bit is cleared before this is asked, which the tests take as enough.
    return true;
#endif
}

// What a failed open, creation or replacement raises, or nothing when it worked.
template <typename Operation>
std::optional<FileErrorKind> failureOf(Operation operation, fs::path* path = nullptr) {
    // Any exception other than FileError passes through and fails the test; an operation that
    // returns normally yields nullopt, which no expected kind equals.
    try {
        operation();
    } catch (const FileError& error) {
        // path is written only on failure, so a caller's empty path stays empty when nothing was
        // raised.
        if (path != nullptr) *path = error.path();
        return error.kind();
    }
    return std::nullopt;
}

// Five bytes starting with "BM", so a replaced file reads "BMnew", unlike every older content the
// tests write.
const std::vector<std::uint8_t> kPicture = {'B', 'M', 'n', 'e', 'w'};

// Every refusal tells why, naming the file, or for a new file that cannot be
// made the folder that refuses it; and what was there stays as it was.
TEST_F(FileTest, EveryRefusalSaysWhy) {
#ifdef _WIN32
    const fs::path device = fullPath("NUL");  // no plain file, and always there
#else
    // A FIFO with no writer stands for a device: a plain blocking open for reading would wait for
    // a writer, so the cases marked as not hanging would stall rather than fail.
    const fs::path device = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
#endif
    const fs::path folder = m_dir / "folder.sav";
    fs::create_directory(folder);
    const fs::path readOnly = make("readonly.sav", "doodle");
    // No write bit for anyone: read-only even for root, as on Windows.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path held = make("held.sav", "doodle");
    // This handle stays open for the whole test, so every case on held meets a file already in use
    // by this same process.
    const auto holder = openExistingFile(held, FileAccess::Read);
    ASSERT_NE(holder, nullptr);
    const fs::path missing = m_dir / "missing.sav";
    // The folder "no folder" is never made: opening names the file itself, while creating and
    // replacing name its missing parent.
    const fs::path noFolder = m_dir / "no folder" / "x.bmp";

    using Kind = FileErrorKind;
    // Each factory captures the path by value and returns a callable, so the operation runs only
    // inside failureOf in the loop below.
    const auto open = [](const fs::path& path, FileAccess access) {
        return [=] { openExistingFileOrThrow(path, access); };
    };
    const auto create = [](const fs::path& path) { return [=] { createNewFileOrThrow(path); }; };
    const auto replace = [](const fs::path& path) { return [=] { replaceFileContent(path, kPicture); }; };
    struct Case {
        const char* what;
        std::function<void()> operation;
        Kind kind;
        fs::path named;
    };
    // Each case gives the kind expected and the path the error must name; making readOnly/backups
    // meets a plain file as parent, and the error names the full folder asked for rather than that
    // file.
    std::vector<Case> cases = {
        {"open a missing file", open(missing, FileAccess::Read), Kind::Missing, missing},
        {"open in a missing folder", open(noFolder, FileAccess::ReadWrite), Kind::Missing, noFolder},
        {"read a folder", open(folder, FileAccess::Read), Kind::Folder, folder},
        {"write a folder", open(folder, FileAccess::ReadWrite), Kind::Folder, folder},
        {"read a device", open(device, FileAccess::Read), Kind::NotAFile, device},  // and does not hang
        {"write a device", open(device, FileAccess::ReadWrite), Kind::NotAFile, device},
        {"read a held file", open(held, FileAccess::Read), Kind::InUse, held},
        {"write a held file", open(held, FileAccess::ReadWrite), Kind::InUse, held},
        {"create over a file", create(readOnly), Kind::Exists, readOnly},
        {"create over a folder", create(folder), Kind::Exists, folder},
        {"create in a missing folder", create(noFolder), Kind::Missing, noFolder.parent_path()},
        {"replace a held file", replace(held), Kind::InUse, held},
        {"replace a folder", replace(folder), Kind::Folder, folder},
        {"replace a device", replace(device), Kind::NotAFile, device},  // and does not hang
        {"replace in a missing folder", replace(noFolder), Kind::Missing, noFolder.parent_path()},
        {"make a folder below a file", [&] { createFolders(readOnly / "backups"); }, Kind::NotAFolder,
         readOnly / "backups"},
    };
    // The read-only cases are added only where the system enforces read-only; elsewhere the write
    // would succeed and the case would fail.
    const bool keepsReadOnly = systemKeepsReadOnly(readOnly);
    if (keepsReadOnly) {
        cases.push_back({"write a read-only file", open(readOnly, FileAccess::ReadWrite), Kind::ReadOnly, readOnly});
        cases.push_back({"replace a read-only file", replace(readOnly), Kind::ReadOnly, readOnly});
    }
    for (const auto& c : cases) {
        // Reset for each case; if nothing is raised it stays empty and both expectations report
        // the case.
        fs::path named;
        EXPECT_EQ(failureOf(c.operation, &named), c.kind) << c.what;
        EXPECT_EQ(named, c.named) << c.what;
    }
    // After every refusal nothing has changed: the read-only file keeps its content, the folder
    // stays empty and the listing shows no new or temporary file.
    EXPECT_EQ(content(readOnly), "doodle");
    EXPECT_TRUE(fs::is_empty(folder));
    std::set<std::string> names = {"folder.sav", "readonly.sav", "held.sav"};
#ifndef _WIN32
    EXPECT_TRUE(fs::is_fifo(device));
    names.insert("fifo");
#endif
    EXPECT_EQ(namesHere(), names);

    // The forms that give null refuse alike.
    EXPECT_EQ(openExistingFile(missing, FileAccess::Read), nullptr);
    // Reading the read-only file still works, so the refusals around it concern writing and
    // creating only.
    EXPECT_NE(openExistingFile(readOnly, FileAccess::Read), nullptr);
    EXPECT_EQ(createNewFile(readOnly), nullptr);
    if (keepsReadOnly) {
        EXPECT_EQ(openExistingFile(readOnly, FileAccess::ReadWrite), nullptr);
    } else {
        // GTEST_SKIP comes last, so every check above has run before the test is marked skipped.
        GTEST_SKIP() << "read-only files untried: this system lets anyone write them, as wine does for root";
    }
}

TEST_F(FileTest, AnOpenFileIsHeldUntilClosed) {
    const fs::path path = make("held.sav", "doodle");
    {
        // A Read handle shuts out writers until it is closed at the end of this block.
        const auto held = openExistingFile(path, FileAccess::Read);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(openExistingFile(path, FileAccess::ReadWrite), nullptr);
    }
    EXPECT_EQ(content(path), "doodle");  // Windows lets nobody read a held file
    // The returned handle is a temporary, closed at the end of this statement, so the file is free
    // again for the blocks below.
    EXPECT_NE(openExistingFile(path, FileAccess::ReadWrite), nullptr);

    // Shared reads let each other in, and no one else.
    {
        const auto first = openExistingFile(path, FileAccess::SharedRead);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(openExistingFile(path, FileAccess::SharedRead), nullptr);
        EXPECT_EQ(openExistingFile(path, FileAccess::ReadWrite), nullptr);
        // Read takes the file alone, so it is refused beside a SharedRead just as ReadWrite is.
        EXPECT_EQ(openExistingFile(path, FileAccess::Read), nullptr);
    }
    {
        const auto held = openExistingFile(path, FileAccess::ReadWrite);
        // A writer shuts out shared readers too.
        EXPECT_EQ(openExistingFile(path, FileAccess::SharedRead), nullptr);
    }
}

// What a killed replacement left beside its file goes with the next one;
// other names stay.
TEST_F(FileTest, ReplacingRemovesNewFilesThatAKilledReplacementLeft) {
    // Leftovers are named "." plus the file name, "." plus sixteen hex digits, then ".tmp"; only
    // the first name here fits out.bmp, while the second has no such tag and the third belongs to
    // another file, so both of those must survive.
    make(".out.bmp.0123456789abcdef.tmp", "cut off");
    make(".out.bmp.notatag.tmp", "the user's");
    make(".other.bmp.0123456789abcdef.tmp", "another file's");
    replaceFileContent(m_dir / "out.bmp", kPicture);
    EXPECT_EQ(namesHere(),
              (std::set<std::string>{"out.bmp", ".out.bmp.notatag.tmp", ".other.bmp.0123456789abcdef.tmp"}));
}

TEST_F(FileTest, SeeksReadsAndWritesLikeAPlainFile) {
    const fs::path path = make("plain.sav", "0123456789");
    auto file = openExistingFile(path, FileAccess::ReadWrite);
    ASSERT_NE(file, nullptr);
    // path() is compared with the absolute form, whatever form was passed in.
    EXPECT_EQ(file->path(), fs::absolute(path));
    EXPECT_EQ(file->size(), 10u);

    std::vector<std::uint8_t> buffer(4);
    // Seeking to 3 and reading 4 gives "3456" and leaves the position at 7; one more step takes it
    // to 8, where only "89" remains.
    file->seek(3, SeekFrom::Begin);
    ASSERT_EQ(file->read(buffer), 4u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "3456");
    file->seek(1, SeekFrom::Current);
    EXPECT_EQ(file->read(buffer), 2u);  // fewer at the end, and no error
    file->seek(100, SeekFrom::Begin);   // beyond the end is allowed
    EXPECT_EQ(file->read(buffer), 0u);

    const std::uint8_t ab[] = {'a', 'b'};
    // No bytes were read at 100, so the position stays 100 and stepping back 4 writes "ab" at 96;
    // the file grows to 98 bytes, and the 86 bytes from 10 to 95 read as zeros.
    file->seek(-4, SeekFrom::Current);
    file->write(ab);
    // A negative position from the start is refused with an error rather than clamped.
    EXPECT_THROW(file->seek(-1, SeekFrom::Begin), FileError);
    file.reset();  // Windows lets nobody read a file held this way
    EXPECT_EQ(content(path), std::string("0123456789") + std::string(86, '\0') + "ab");
}

TEST_F(FileTest, CreatingMakesNewFilesAndFolders) {
    const auto fresh = createNewFile(m_dir / "new.bmp");
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(fs::exists(m_dir / "new.bmp"));
    // createFolders makes the missing parent a as well as b; the second call finds both there and
    // must not raise.
    createFolders(m_dir / "a" / "b");
    createFolders(m_dir / "a" / "b");  // there already: nothing to do
    EXPECT_TRUE(fs::is_directory(m_dir / "a" / "b"));
}

TEST_F(FileTest, ReplacingKeepsThePermissionsAndLeavesNoOtherFile) {
    const fs::path old = make("old.bmp", "an older and longer content");
#ifdef _WIN32
    // The hidden attribute stands for whatever the user set, and it must survive the replacement.
    ASSERT_TRUE(::SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_HIDDEN));
#else
    // An unusual mode, 0604, so a replacement that fell back to default permissions would show.
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
#endif
    bool heldMeanwhile = false;
    bool heldFromOtherPrograms = true;
    // Passed as the creator of the new file, this runs while the replacement is under way; it
    // records whether the old file is shut to this process's readers and, on Windows, to another
    // program's writers, then creates the file as usual.
    const auto createNew = [&](const fs::path& path) {
        heldMeanwhile = openExistingFile(old, FileAccess::Read) == nullptr;
#ifdef _WIN32
        heldFromOtherPrograms = !anotherProgramCanWrite(old);
#endif
        return createNewFile(path);
    };
    replaceFileContent(old, kPicture, createNew);
    EXPECT_TRUE(heldMeanwhile);  // no other command gets at the old file half-way
    EXPECT_TRUE(heldFromOtherPrograms);
    // The old content was longer, so reading exactly "BMnew" shows none of its tail is left.
    EXPECT_EQ(content(old), "BMnew");
#ifdef _WIN32
    EXPECT_NE(::GetFileAttributesW(old.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
#else
    EXPECT_EQ(fs::status(old).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
#endif

    // A path with no file yet is replaced the same way, which creates it.
    replaceFileContent(m_dir / "new.bmp", kPicture);
    EXPECT_EQ(content(m_dir / "new.bmp"), "BMnew");

    // Only the two targets remain: no temporary or backup file is left.
    EXPECT_EQ(namesHere(), (std::set<std::string>{"old.bmp", "new.bmp"}));
}

TEST_F(FileTest, ReplacingThroughALinkReplacesTheFileItPointsTo) {
    fs::path folder = m_dir;
    // make returns the path under m_dir, so the link points at that full path; when no link can be
    // made the test falls back to one made outside.
    if (!makeLink(make("pointed.bmp", "old"), m_dir / "link.bmp")) {
        // Wine's CreateSymbolicLinkW makes nothing; its test script makes the
        // link on the host's side instead, and names the folder that holds it.
        const char* hostLink = std::getenv("VARNEL_TEST_HOST_LINK");
        if (hostLink == nullptr) GTEST_SKIP() << "no link can be made here, and VARNEL_TEST_HOST_LINK is not set";
        // The host folder is expected to hold link.bmp already, leading to pointed.bmp beside it;
        // only the target's content is written here.
        folder = hostLink;
        std::ofstream(folder / "pointed.bmp", std::ios::binary) << "old";
    }
    replaceFileContent(folder / "link.bmp", kPicture);
    EXPECT_EQ(content(folder / "pointed.bmp"), "BMnew");  // the link still leads there
    // isLink is asked only of a link made here.
    if (folder == m_dir) {
        EXPECT_TRUE(isLink(m_dir / "link.bmp"));
    }
    // Both names and nothing more: the replacement wrote through the link and left no temporary
    // file.
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"pointed.bmp", "link.bmp"}));
}

TEST_F(FileTest, AWriteThatFailsPartWayLeavesTheOldFileAndNothingElse) {
    const fs::path old = make("old.bmp", "old content");
    // Each room is short of kPicture's five bytes, at zero, two and four, so the write fails at
    // its start, in the middle and one byte short; each is tried on an existing file and on one
    // not yet made.
    for (const std::size_t room : {std::size_t{0}, std::size_t{2}, kPicture.size() - 1}) {
        for (const fs::path& path : {old, m_dir / "new.bmp"}) {
            try {
                replaceFileContent(path, kPicture, testing::FullDisk::creator(room));
                // Reached only if no error was raised.
                ADD_FAILURE() << "no error with room for " << room << " bytes";
            } catch (const FileError& error) {
                EXPECT_EQ(error.kind(), FileErrorKind::DiskFull);
            }
        }
        EXPECT_EQ(content(old), "old content");
        // Neither the new file nor any temporary remains, whether the target existed or not.
        EXPECT_EQ(namesHere(), std::set<std::string>{"old.bmp"}) << "room for " << room << " bytes";
    }
}

// Windows takes no path of 260 characters or more without the \\?\ prefix;
// a replacement's new file and backup have names 22 characters longer than
// the file they replace.
TEST_F(FileTest, LongPathsAreReplacedLikeShortOnes) {
    // Seven counts the separator before the 'd' folder plus "/a.bmp", so a.bmp's full path is 250
    // characters: under 260 itself, but its temporary and backup names, 22 longer, reach 272. With
    // an m_dir of 40 characters room is 203, and 40 + 1 + 203 + 1 + 5 = 250; the cap of 240 keeps
    // room at 10 or more. The second name, 64 characters, passes 260 on its own.
    const std::size_t room = 250 - std::min<std::size_t>(240, m_dir.native().size() + 7);
    const fs::path folder = m_dir / std::string(room, 'd');
    // The helpers' own paths go through reachable, since a plain path this long would be refused
    // on Windows.
    fs::create_directories(reachable(folder));
    for (const std::string& name : {std::string("a.bmp"), std::string(60, 'n') + ".bmp"}) {
        const fs::path path = folder / name;
        std::ofstream(reachable(path), std::ios::binary) << "old";
        // Opening is checked first, so a failure shows whether the long path is refused at all or
        // only in replacing.
        EXPECT_NE(openExistingFile(path, FileAccess::ReadWrite), nullptr) << path.native().size();
        replaceFileContent(path, kPicture);
        EXPECT_EQ(content(path), "BMnew") << path.native().size();
    }
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"a.bmp", std::string(60, 'n') + ".bmp"}));
}

#ifdef _WIN32
TEST_F(FileTest, PathsWithTheLongPrefixNameTheFileAsGiven) {
    const fs::path plain = fs::absolute(make("old.bmp", "old"));
    const fs::path prefixed = L"\\\\?\\" + plain.native();
    // fullPath keeps a prefixed path as given, while resolvedPath gives the plain form.
    EXPECT_EQ(fullPath(prefixed), prefixed);
    EXPECT_EQ(resolvedPath(prefixed), plain);  // the same file, as people write it
    {
        const auto file = openExistingFile(prefixed, FileAccess::Read);
        ASSERT_NE(file, nullptr);
        // The open file reports the path as it was given, prefix included.
        EXPECT_EQ(file->path(), prefixed);
    }
    replaceFileContent(prefixed, kPicture);
    EXPECT_EQ(content(plain), "BMnew");
    // Only old.bmp remains: the temporary names built from the prefixed path were removed too.
    EXPECT_EQ(namesHere(), std::set<std::string>{"old.bmp"});
}

TEST(SystemPath, IsFullAndFreeOfTheLengthLimit) {
    struct Case {
        const wchar_t* path;
        const wchar_t* system;
    };
    const Case cases[] = {
        {L"C:\\saves\\game.sav", L"\\\\?\\C:\\saves\\game.sav"},
        {L"C:/saves/old/../game.sav. ", L"\\\\?\\C:\\saves\\game.sav"},  // as Windows reads it
        {L"\\\\server\\share\\game.sav", L"\\\\?\\UNC\\server\\share\\game.sav"},
        {L"\\\\?\\C:\\saves\\game.sav.", L"\\\\?\\C:\\saves\\game.sav."},  // taken as it is
        {L"NUL", L"\\\\.\\NUL"},
    };
    for (const Case& c : cases) EXPECT_EQ(systemPath(c.path), c.system) << fs::path(c.path);
    // A relative path is made absolute against the current folder before the prefix is added.
    EXPECT_EQ(systemPath(L"game.sav"), L"\\\\?\\" + fs::absolute(L"game.sav").native());
}

TEST_F(FileTest, LinksAndOtherSpellingsResolveToTheFileOnDisk) {
    const fs::path file = fs::absolute(make("Old.bmp", "old"));
    // A spelling in another case resolves to the name as stored, "Old.bmp".
    EXPECT_EQ(resolvedPath(m_dir / "OLD.BMP"), file);
    EXPECT_EQ(resolvedPath(m_dir / "sub" / ".." / "Old.bmp"), file);
    // A missing file cannot be looked up, so it is only made absolute.
    EXPECT_EQ(resolvedPath(m_dir / "missing.bmp"), fs::absolute(m_dir / "missing.bmp"));
}

// ReplaceFileW moves the old file to a backup name, then the new file into
// its place. Each failure after the first move is staged here.
TEST_F(FileTest, AFailedReplacementPutsTheOldFileBackWheneverItCan) {
    const fs::path target = m_dir / "old.bmp";
    const fs::path backup = m_dir / ".old.bmp.0123456789abcdef.tmp";
    struct Case {
        const char* what;
        bool backupExists, targetExists, backupHeld;
        FileErrorKind kind;
        const char* content;  // at the path the error names
    };
    // When the old file sits at the backup and nothing is at the target, it is moved back and the
    // error is Replace, naming the target; when it never moved the target is untouched. When the
    // backup is held, or something else has taken the target's place, it cannot go back: the error
    // is Restore and names the backup, which still holds the old content.
    const Case cases[] = {
        {"moved away, nothing in its place", true, false, false, FileErrorKind::Replace, "old"},
        {"never moved", false, true, false, FileErrorKind::Replace, "never moved"},
        {"moved away, cannot move back", true, false, true, FileErrorKind::Restore, "old"},
        {"moved away, something else in its place", true, true, false, FileErrorKind::Restore, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both paths are cleared first, so no case inherits the files of the one before.
        fs::remove(target);
        fs::remove(backup);
        if (c.backupExists) make(backup.filename(), "old");
        if (c.targetExists) make(target.filename(), c.backupExists ? "something else" : "never moved");
        std::optional<HeldByAnotherProgram> held;
        // held lives to the end of the iteration, so the backup is released before the next case.
        if (c.backupHeld) held.emplace(backup);
        try {
            // ERROR_ACCESS_DENIED plays the error the replacement met; a Replace error must carry
            // it on.
            recoverFromFailedReplace(target, backup, ERROR_ACCESS_DENIED);
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.path(), c.kind == FileErrorKind::Restore ? backup : target);
            EXPECT_EQ(content(error.path()), c.content);
            // For Replace the old file is back at the target, so no backup may remain.
            if (c.kind == FileErrorKind::Replace) {
                EXPECT_EQ(error.systemError(), ERROR_ACCESS_DENIED);
                EXPECT_FALSE(fs::exists(backup));
            }
        }
    }
}

TEST_F(FileTest, ABackupThatCannotBeRemovedIsNamed) {
    const fs::path backup = make(".old.bmp.0123456789abcdef.tmp", "old");
    {
        const HeldByAnotherProgram held(backup);
        // The open must have worked, or the test would show nothing about removing a held file.
        ASSERT_TRUE(held.holds());
        try {
            removeBackup(backup);
            ADD_FAILURE() << "removed a file another program holds";
        } catch (const FileError& error) {
            // LeftOver names the backup that stays on disk.
            EXPECT_EQ(error.kind(), FileErrorKind::LeftOver);
            EXPECT_EQ(error.path(), backup);
        }
    }
    // Once the holder is gone the same call removes it, leaving the folder empty.
    removeBackup(backup);
    EXPECT_TRUE(namesHere().empty());
}

TEST(FileError, AWindowsNameWithAnUnpairedSurrogateIsShownNotRaised) {
    // The fourth character is a lone high surrogate, which has no UTF-8 form.
    const fs::path path = std::wstring{L'C', L':', L'\\', 0xD800, L'.', L's', L'a', L'v'};
    // It becomes U+FFFD, the replacement character, instead of raising.
    EXPECT_EQ(pathToUtf8(path), "C:\\\uFFFD.sav");
    // Describing an error on such a path also yields text with the same replacement rather than an
    // exception.
    EXPECT_NE(describeFileError(FileError(path, FileErrorKind::Write)).find("\uFFFD.sav"), std::string::npos);
    EXPECT_EQ(pathToUtf8(fs::path(u8"存档\U0001F600.sav")), "存档\U0001F600.sav");  // a pair is kept
}
#endif

TEST(FileError, NamesTheFullPathWhatFailedAndTheSystemsOwnText) {
#ifdef _WIN32
    const int code = ERROR_ACCESS_DENIED;
    // On Windows the text must come from the system and be more than the number; elsewhere it must
    // equal strerror.
    EXPECT_NE(systemErrorText(code), std::to_string(code));  // the system's text, not the bare code
#else
    const int code = EIO;
    EXPECT_EQ(systemErrorText(code), std::strerror(code));
#endif
    const FileError error(fs::path(u8"/home/player/存档/game.sav"), FileErrorKind::Write, code);
    // Three lines: a heading for the kind of failure, the full path as given, and the system code
    // with its text; the expected string is built from systemErrorText, so it does not depend on
    // the system's wording.
    EXPECT_EQ(describeFileError(error), "写入文件时出错：\n/home/player/存档/game.sav\n（系统错误 " +
                                            std::to_string(code) + "：" + systemErrorText(code) + "）");
    // A DiskFull error with no system code still gets its own message.
    EXPECT_NE(describeFileError(FileError("a", FileErrorKind::DiskFull)).find("磁盘"), std::string::npos);
}

TEST(FileError, AFullDiskAQuotaAndTheFileSizeLimitAreAFullDisk) {
#ifdef _WIN32
    const int full[] = {ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, ERROR_NOT_ENOUGH_QUOTA, ERROR_FILE_TOO_LARGE};
    const int other = ERROR_CRC;
#else
    const int full[] = {ENOSPC, EDQUOT, EFBIG};
    const int other = EIO;
#endif
    // Quota and file-size-limit codes count as a full disk too; any other code, such as the one
    // here, is a plain Write failure.
    for (const int code : full) EXPECT_EQ(writeFailureKind(code), FileErrorKind::DiskFull) << code;
    EXPECT_EQ(writeFailureKind(other), FileErrorKind::Write);
}

}  // namespace
}  // namespace varnel
