#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

namespace varnel {

enum class FileAccess { Read, ReadWrite };
enum class SeekFrom { Begin, Current };

// A file open for one command. It is held exclusively: while it is open no
// other Varnel command, and no program that locks files, can open it. The
// file is closed when the object is destroyed. Every failing operation
// raises FileError; nothing is retried or undone.
class FileStream {
public:
    virtual ~FileStream() = default;

    virtual const std::filesystem::path& Path() const = 0;
    // Moving beyond the end of the file is allowed.
    virtual void Seek(std::int64_t offset, SeekFrom from) = 0;
    // Reads up to buffer.size() bytes and returns how many were read: fewer
    // only where the file ends, which is no error.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    // Writes every byte or raises FileError.
    virtual void Write(std::span<const std::uint8_t> bytes) = 0;
    // Puts everything written so far on the disk, or raises FileError: a
    // full disk may show only here.
    virtual void Flush() = 0;
    virtual std::uint64_t Size() = 0;
};

// Opens a regular file that already exists, exclusively. Returns null when it
// cannot be opened: missing, a directory, no permission, held by another
// command or program, or - for ReadWrite - a file whose permission bits allow
// no writing (read-only for everyone, root included, as on Windows).
std::unique_ptr<FileStream> OpenExistingFile(const std::filesystem::path& path, FileAccess access);

// Creates a file that does not exist yet, exclusively. Returns null when it
// exists already or cannot be created.
std::unique_ptr<FileStream> CreateNewFile(const std::filesystem::path& path);

// How the window opens save files; tests put a file layer of their own here.
using FileOpener =
    std::function<std::unique_ptr<FileStream>(const std::filesystem::path&, FileAccess)>;
// How a replacement creates its new file; tests put a failing one here.
using FileCreator = std::function<std::unique_ptr<FileStream>(const std::filesystem::path&)>;

// Makes content the whole of the file at path, never leaving a half-written
// file there: the content goes into a new file beside it, which takes the
// old one's place, with the old one's permissions, only once it is entirely
// on the disk. A link is followed: the file it points to is replaced.
// Returns false when the file must not or cannot be replaced: read-only,
// held by another command or program, not a regular file, or in a folder
// that is missing or where no file can be created. Raises FileError when
// writing the new file or moving it into place fails. After any failure the
// file at path is as it was and the new file is gone.
bool ReplaceFileContent(const std::filesystem::path& path, std::span<const std::uint8_t> content,
                        const FileCreator& createNew = CreateNewFile);

}  // namespace varnel
