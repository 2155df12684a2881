#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace varnel {

enum class FileErrorKind {
    Seek,           // moving the file position failed
    Read,           // an input error while reading
    Write,          // an output error while writing
    DiskFull,       // a write could not put all its bytes on the disk
    UnexpectedEnd,  // the file ended where Varnel had made sure it would not
    Query,          // asking the system for the file's size failed
    Replace,        // a finished new file could not take the old one's place
};

// Raised by the file layer when an operation on an open file fails. The
// command that opened the file catches it and shows DescribeFileError().
class FileError : public std::runtime_error {
public:
    FileError(std::filesystem::path path, FileErrorKind kind, int systemError = 0);

    const std::filesystem::path& path() const { return m_path; }
    FileErrorKind kind() const { return m_kind; }
    // errno on Linux and macOS, GetLastError() on Windows; 0 when there is none.
    int systemError() const { return m_systemError; }

private:
    std::filesystem::path m_path;
    FileErrorKind m_kind;
    int m_systemError;
};

// The path as UTF-8, for messages.
std::string PathToUtf8(const std::filesystem::path& path);

// The user's explanation of the failure, in Chinese (UTF-8), naming the full path.
std::string DescribeFileError(const FileError& error);

}  // namespace varnel
