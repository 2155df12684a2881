#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

namespace varnel {

// SharedRead lets other readers open the file at the same time: for files
// that Varnel only reads, such as pictures.
enum class FileAccess { Read, SharedRead, ReadWrite };
enum class SeekFrom { Begin, Current };

// A file open for one command. It is held exclusively: while it is open no
// other Varnel command, and no program that locks files, can open it. The
// file is closed when the object is destroyed. Every failing operation
// raises FileError; nothing is retried or undone.
class FileStream {
public:
    virtual ~FileStream() = default;

    virtual const std::filesystem::path& path() const = 0;
    // Moving beyond the end of the file is allowed.
    virtual void seek(std::int64_t offset, SeekFrom from) = 0;
    // Reads up to buffer.size() bytes and returns how many were read: fewer
    // only where the file ends, which is no error.
    virtual std::size_t read(std::span<std::uint8_t> buffer) = 0;
    // Writes every byte or raises FileError.
    virtual void write(std::span<const std::uint8_t> bytes) = 0;
    // Puts everything written so far on the disk, or raises FileError: a
    // full disk may show only here.
    virtual void flush() = 0;
    virtual std::uint64_t size() = 0;
};

// Opens a regular file that already exists, exclusively. Raises FileError
// telling why it cannot: missing, a folder or no plain file, no permission,
// held by another command or program, or - for ReadWrite - read-only: a file
// whose permission bits allow no writing (for everyone, root included, as on
// Windows) or one on a read-only disk.
std::unique_ptr<FileStream> openExistingFileOrThrow(const std::filesystem::path& path, FileAccess access);
// The same, giving null where the other raises.
std::unique_ptr<FileStream> openExistingFile(const std::filesystem::path& path, FileAccess access);

// Creates a file that does not exist yet, exclusively. Raises FileError
// telling why it cannot: it exists already, its folder is missing, read-only
// or out of reach, or the disk is full.
std::unique_ptr<FileStream> createNewFileOrThrow(const std::filesystem::path& path);
// The same, giving null where the other raises.
std::unique_ptr<FileStream> createNewFile(const std::filesystem::path& path);

// Makes the folder, and those above it that are missing. Raises FileError
// telling why it cannot: no permission, a read-only disk, a file in the way.
void createFolders(const std::filesystem::path& folder);

// Puts the folder's list of names on the disk, so that a file just created
// or moved there is found after a power cut. Best effort: where the system
// cannot, the file itself is on the disk all the same.
void syncFolder(const std::filesystem::path& folder);

// Gives a new file, written and flushed, its final name in the same folder
// and closes it. Never moves over a file: when the name is taken this raises
// FileError with FileErrorKind::Exists and the file stays under its first
// name. The new name is on the disk when this returns.
void moveNewFile(std::unique_ptr<FileStream>& file, const std::filesystem::path& from, const std::filesystem::path& to);

// Makes a failed write, however it fails, a FileError of the call that made
// it: a file-size limit or a closed pipe no longer ends the program. Called
// once at start-up.
void reportWriteFailuresAsErrors();

// Removes a file, also one whose full path is longer than 260 characters on
// Windows, for cleaning up what a failed step made; false when it cannot.
bool removeFile(const std::filesystem::path& path);

// How the window opens saves and pictures; tests put a file layer of their own here.
using FileOpener = std::function<std::unique_ptr<FileStream>(const std::filesystem::path&, FileAccess)>;
// How a replacement creates its new file: null, or a FileError, when it
// cannot. Tests put a failing one here.
using FileCreator = std::function<std::unique_ptr<FileStream>(const std::filesystem::path&)>;

// Makes content the whole of the file at path, never leaving a half-written
// file there: the content goes into a new file beside it, which takes the
// old one's place, with the old one's permissions, only once it is entirely
// on the disk. A link is followed: the file it points to is replaced.
// Raises FileError telling why when the file must not or cannot be replaced
// (read-only, held by another command or program, not a regular file, in a
// folder that is missing or where no file can be created) or when writing
// the new file or moving it into place fails. After any failure the file at
// path is as it was and the new file is gone - but for two failures of
// Windows' own replacement, which first moves the old file to a hidden name
// beside it: FileErrorKind::Restore when it could not be moved back,
// LeftOver when the new file is in place but the old one could not be
// removed; either error names the hidden file that holds the old content.
void replaceFileContent(const std::filesystem::path& path, std::span<const std::uint8_t> content,
                        const FileCreator& createNew = createNewFileOrThrow);

}  // namespace varnel
