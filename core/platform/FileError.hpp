#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varnel {

enum class FileErrorKind {
    // Why a file could not be opened, created or replaced.
    Missing,       // the file, or a folder on its path, does not exist
    Folder,        // a folder where a file was expected
    NotAFile,      // a device, a pipe or another thing that is no plain file
    ReadOnly,      // the file, or the disk it is on, is read-only
    NoPermission,  // the system does not let this user at the file or its folder
    InUse,         // another program, or another Varnel command, holds the file
    Exists,        // a file that was to be new exists already
    NotAFolder,    // a file stands where a folder was to be made
    Open,          // opening failed for another reason; the system's text tells which
    Create,        // creating failed for another reason
    // What failed on a file that was open.
    Seek,           // moving the file position failed
    Read,           // an input error while reading
    Write,          // an output error while writing
    DiskFull,       // a write could not put all its bytes on the disk
    UnexpectedEnd,  // the file ended where Varnel had made sure it would not
    Query,          // asking the system for the file's size failed
    Replace,        // a finished new file could not take the old one's place
    Restore,        // a replacement failed and the old file could not be put back:
                    // the path names the hidden file that holds it now
    LeftOver,       // the new file is in place, but the old one's hidden copy beside
                    // it could not be removed: the path names that copy
};

// Raised by the file layer when an operation on a file fails. The command
// that works on the file catches it and shows describeFileError().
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

// What failed, for each kind of failure, in Chinese (UTF-8), marked for
// translation.
std::string_view fileErrorText(FileErrorKind kind);

// What a write or flush that failed with this system error (errno, or
// GetLastError() on Windows) means: no room on the disk, an exceeded quota
// and a file grown beyond what the disk allows are all a full disk.
FileErrorKind writeFailureKind(int systemError);

// The path as UTF-8, for messages. Never raises: a Windows name with an
// unpaired surrogate, which NTFS allows, shows U+FFFD in its place.
std::string pathToUtf8(const std::filesystem::path& path);

// The system's own text for one of its error codes, in UTF-8. Each
// platform's file layer provides it.
std::string systemErrorText(int systemError);

// The user's explanation of the failure, in Chinese (UTF-8): what went wrong,
// the full path, and the system's own code and text when there is one.
std::string describeFileError(const FileError& error);

}  // namespace varnel
