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
    virtual std::uint64_t Size() = 0;
};

// Opens a regular file that already exists, exclusively. Returns null when it
// cannot be opened: missing, a directory, no permission, held by another
// command or program, or - for ReadWrite - a file whose permission bits allow
// no writing (read-only for everyone, root included, as on Windows).
std::unique_ptr<FileStream> OpenExistingFile(const std::filesystem::path& path, FileAccess access);

// Creates a file for writing, or empties an existing one, exclusively. Returns
// null when that is not possible; an existing file then keeps its content.
std::unique_ptr<FileStream> CreateFileForWriting(const std::filesystem::path& path);

// How the window opens save files; tests put a file layer of their own here.
using FileOpener =
    std::function<std::unique_ptr<FileStream>(const std::filesystem::path&, FileAccess)>;

}  // namespace varnel
