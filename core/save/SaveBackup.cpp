#include "save/SaveBackup.hpp"

#include <array>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/File.hpp"
#include "platform/FileError.hpp"

namespace varnel {

namespace fs = std::filesystem;

namespace {

// Far more backups of one save in one second than anyone makes; beyond it
// something else is wrong with the folder.
constexpr int kMostNamesTried = 1000;
constexpr std::size_t kCopyChunk = 64 * 1024;
// The longest name of a file that the usual file systems take: bytes on
// Linux, UTF-16 units on Windows.
constexpr std::size_t kLongestName = 255;
// A backup is written under its name with this added, and loses it once the
// whole of it is on the disk: a crash leaves no cut-off file under a
// backup's name.
constexpr std::string_view kPartSuffix = ".part";
// The most a backup's name adds to the save's: ".20261216-053012-1000.bak.part".
constexpr std::size_t kLongestAddition = 1 + 15 + 5 + 4 + kPartSuffix.size();

std::string localTimeStamp(std::time_t now) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return {text.data(), length};
}

// Whether a name unit continues a character begun before it: a UTF-8
// continuation byte, or the second half of a UTF-16 pair.
bool continuesCharacter(fs::path::value_type unit) {
#ifdef _WIN32
    return unit >= 0xDC00 && unit <= 0xDFFF;
#else
    return (static_cast<unsigned char>(unit) & 0xC0) == 0x80;
#endif
}

// The save's name, its middle cut out when the backup's name would be too
// long for the file system; the start and the end, with the extension, stay.
fs::path::string_type shortenedSaveName(const fs::path& save) {
    fs::path::string_type name = save.filename().native();
    constexpr std::size_t kRoom = kLongestName - kLongestAddition;
    if (name.size() <= kRoom) return name;
    const fs::path::string_type ellipsis = fs::path(u8"…").native();
    std::size_t head = (kRoom - ellipsis.size()) / 2;
    std::size_t tail = name.size() - (kRoom - ellipsis.size() - head);
    while (head > 0 && continuesCharacter(name[head])) --head;
    while (tail < name.size() && continuesCharacter(name[tail])) ++tail;
    return name.substr(0, head) + ellipsis + name.substr(tail);
}

fs::path backupName(const fs::path::string_type& saveName, const std::string& stamp, int attempt) {
    fs::path name = saveName;
    name += "." + stamp;
    if (attempt > 1) {
        // Apart: "-" + std::to_string() draws a false -Wrestrict from GCC 12 at -O3.
        name += "-";
        name += std::to_string(attempt);
    }
    name += ".bak";
    return name;
}

fs::path partName(fs::path backup) {
    backup += std::string(kPartSuffix);
    return backup;
}

bool isLeftOverPart(const fs::path& name) {
    const fs::path::string_type& text = name.native();
    const fs::path::string_type suffix = fs::path(std::string(".bak") + std::string(kPartSuffix)).native();
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The folder, and those above it that are missing, readable by the user
// alone: backups hold the user's saves.
void createPrivateFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code ignored;
    for (fs::path at = folder; !at.empty() && !fs::exists(at, ignored); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    createFolders(folder);
    for (const fs::path& made : missing) fs::permissions(made, fs::perms::owner_all, ignored);
}

// What a crash left half-written; a part another Varnel still writes is
// locked and stays.
void removeLeftOverParts(const fs::path& folder) {
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
        if (!isLeftOverPart(entry.path().filename())) continue;
        if (auto part = openExistingFile(entry.path(), FileAccess::ReadWrite)) {
            part.reset();
            removeFile(entry.path());
        }
    }
}

// The save's own permission bits, so that a backup is readable by no one
// who cannot read the save; the user's alone when they cannot be had.
fs::perms backupPermissions(const fs::path& save) {
    std::error_code failed;
    const fs::file_status status = fs::status(save, failed);
    if (failed || !fs::is_regular_file(status)) return fs::perms::owner_read | fs::perms::owner_write;
    return status.permissions() & fs::perms::all;
}

}  // namespace

fs::path backUpSave(FileStream& save, const fs::path& folder, std::time_t now) {
    if (folder.empty()) throw FileError(folder, FileErrorKind::Missing);
    createPrivateFolders(folder);
    removeLeftOverParts(folder);
    const std::string stamp = localTimeStamp(now);
    const fs::path::string_type saveName = shortenedSaveName(save.path());

    // A part is made only for a name no backup has yet.
    std::unique_ptr<FileStream> backup;
    int attempt = 1;
    fs::path part;
    for (; !backup; ++attempt) {
        if (attempt > kMostNamesTried) throw FileError(folder / backupName(saveName, stamp, 1), FileErrorKind::Exists);
        const fs::path name = folder / backupName(saveName, stamp, attempt);
        std::error_code ignored;
        if (fs::exists(name, ignored)) continue;
        try {
            backup = createNewFileOrThrow(partName(name));
        } catch (const FileError& error) {
            if (error.kind() != FileErrorKind::Exists) throw;
        }
    }
    --attempt;
    part = backup->path();  // in full
    const fs::path fullFolder = part.parent_path();
    try {
        std::error_code ignored;
        fs::permissions(part, fs::perms::owner_read | fs::perms::owner_write, ignored);
        save.seek(0, SeekFrom::Begin);
        std::vector<std::uint8_t> chunk(kCopyChunk);
        while (const std::size_t read = save.read(chunk)) backup->write(std::span(chunk).first(read));
        backup->flush();
        fs::permissions(part, backupPermissions(save.path()), ignored);
        // Another backup of the same moment may have taken the name since.
        for (;; ++attempt) {
            const fs::path made = fullFolder / backupName(saveName, stamp, attempt);
            try {
                moveNewFile(backup, part, made);
                return made;
            } catch (const FileError& error) {
                if (error.kind() != FileErrorKind::Exists || attempt >= kMostNamesTried) throw;
            }
        }
    } catch (...) {
        backup.reset();
        removeFile(part);
        throw;
    }
}

}  // namespace varnel
