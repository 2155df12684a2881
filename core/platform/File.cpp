#include "platform/File.hpp"

#include <random>
#include <string>
#include <system_error>

#include "platform/FileError.hpp"
#include "platform/Paths.hpp"
#include "platform/ReplaceTarget.hpp"

// What the file layer does the same way on every system, over the opens and
// moves that File_posix.cpp and File_win.cpp give it.

namespace varnel {

std::filesystem::path temporaryPathBeside(const std::filesystem::path& target) {
    std::random_device device;
    std::string tag(16, '0');
    for (char& digit : tag) digit = "0123456789abcdef"[device() % 16];
    // ".out.bmp.0123456789abcdef.tmp": hidden where a leading dot hides.
    std::filesystem::path name(".");
    name += target.filename();
    name += "." + tag + ".tmp";
    return target.parent_path() / name;
}

namespace {

// Whether name is what temporaryPathBeside() gives for target, tag and all.
bool isTemporaryNameOf(const std::filesystem::path& name, const std::filesystem::path& target) {
    std::filesystem::path start(".");
    start += target.filename();
    start += ".";
    const std::filesystem::path::string_type& text = name.native();
    const std::filesystem::path::string_type& prefix = start.native();
    const std::filesystem::path::string_type suffix = std::filesystem::path(".tmp").native();
    if (text.size() != prefix.size() + 16 + suffix.size() || text.compare(0, prefix.size(), prefix) != 0 ||
        text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < prefix.size() + 16; ++i) {
        const auto unit = text[i];
        if (!((unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f'))) return false;
    }
    return true;
}

// New files that a replacement of target left when it was killed; one that
// another replacement still writes is locked and stays.
void removeLeftOverNewFiles(const std::filesystem::path& target) {
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), failed)) {
        if (!isTemporaryNameOf(entry.path().filename(), target)) continue;
        if (auto leftOver = openExistingFile(entry.path(), FileAccess::ReadWrite)) {
            leftOver.reset();
            removeFile(entry.path());
        }
    }
}

}  // namespace

std::unique_ptr<FileStream> openExistingFile(const std::filesystem::path& path, FileAccess access) {
    try {
        return openExistingFileOrThrow(path, access);
    } catch (const FileError&) {
        return nullptr;
    }
}

std::unique_ptr<FileStream> createNewFile(const std::filesystem::path& path) {
    try {
        return createNewFileOrThrow(path);
    } catch (const FileError&) {
        return nullptr;
    }
}

void createFolders(const std::filesystem::path& folder) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (!failed) return;
    // The portable conditions, so that Windows' codes read the same.
    FileErrorKind kind = FileErrorKind::Create;
    if (failed == std::errc::permission_denied || failed == std::errc::operation_not_permitted) {
        kind = FileErrorKind::NoPermission;
    } else if (failed == std::errc::read_only_file_system) {
        kind = FileErrorKind::ReadOnly;
    } else if (failed == std::errc::no_space_on_device) {
        kind = FileErrorKind::DiskFull;
    } else if (failed == std::errc::file_exists || failed == std::errc::not_a_directory) {
        kind = FileErrorKind::NotAFolder;
    }
    throw FileError(fullPath(folder), kind, failed.value());
}

void replaceFileContent(const std::filesystem::path& path, std::span<const std::uint8_t> content,
                        const FileCreator& createNew) {
    const auto target = claimReplaceTarget(resolvedPath(path));
    removeLeftOverNewFiles(target->path());
    const std::filesystem::path newPath = temporaryPathBeside(target->path());
    std::unique_ptr<FileStream> file;
    try {
        file = createNew(newPath);
    } catch (const FileError& error) {
        // The user knows the file by the name asked for, not the new file's.
        if (error.path() != fullPath(newPath)) throw;
        throw FileError(target->path(), error.kind(), error.systemError());
    }
    if (!file) throw FileError(target->path(), FileErrorKind::Create);
    try {
        file->write(content);
        file->flush();
        // Closed before the move: Windows moves no file that is open without sharing.
        file.reset();
        target->takeFrom(newPath);
    } catch (...) {
        file.reset();
        removeFile(newPath);  // the failure above is what the caller must hear of
        throw;
    }
}

}  // namespace varnel
