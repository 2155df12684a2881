#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "platform/Paths.hpp"
#include "platform/ReplaceSteps_win.hpp"
#include "platform/ReplaceTarget.hpp"

namespace varnel {

namespace {

class WinFile final : public FileStream {
public:
    WinFile(HANDLE handle, std::filesystem::path path) : m_handle(handle), m_path(std::move(path)) {}
    ~WinFile() override { ::CloseHandle(m_handle); }
    WinFile(const WinFile&) = delete;
    WinFile& operator=(const WinFile&) = delete;

    const std::filesystem::path& path() const override { return m_path; }

    void seek(std::int64_t offset, SeekFrom from) override {
        LARGE_INTEGER distance;
        distance.QuadPart = offset;
        const DWORD method = from == SeekFrom::Begin ? FILE_BEGIN : FILE_CURRENT;
        if (!::SetFilePointerEx(m_handle, distance, nullptr, method)) {
            throw FileError(m_path, FileErrorKind::Seek, static_cast<int>(::GetLastError()));
        }
    }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(buffer.size() - done, 1u << 30));
            DWORD got = 0;
            if (!::ReadFile(m_handle, buffer.data() + done, want, &got, nullptr)) {
                throw FileError(m_path, FileErrorKind::Read, static_cast<int>(::GetLastError()));
            }
            if (got == 0) break;
            done += got;
        }
        return done;
    }

    void write(std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            DWORD put = 0;
            if (!::WriteFile(m_handle, bytes.data() + done, want, &put, nullptr)) failWrite();
            if (put == 0) throw FileError(m_path, FileErrorKind::DiskFull);
            done += put;
        }
    }

    void flush() override {
        if (!::FlushFileBuffers(m_handle)) failWrite();
    }

    std::uint64_t size() override {
        LARGE_INTEGER size;
        if (!::GetFileSizeEx(m_handle, &size)) {
            throw FileError(m_path, FileErrorKind::Query, static_cast<int>(::GetLastError()));
        }
        return static_cast<std::uint64_t>(size.QuadPart);
    }

private:
    [[noreturn]] void failWrite() const {
        const int code = static_cast<int>(::GetLastError());
        throw FileError(m_path, writeFailureKind(code), code);
    }

    HANDLE m_handle;
    std::filesystem::path m_path;
};

// Why CreateFileW failed. Windows refuses a folder, a read-only file and a
// file out of the user's reach all with ERROR_ACCESS_DENIED; the attributes
// tell them apart.
FileErrorKind openFailure(DWORD code, const std::filesystem::path& path, FileErrorKind other) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return FileErrorKind::Missing;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return FileErrorKind::InUse;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return FileErrorKind::Exists;
        case ERROR_WRITE_PROTECT: return FileErrorKind::ReadOnly;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_NOT_ENOUGH_QUOTA: return FileErrorKind::DiskFull;
        case ERROR_ACCESS_DENIED: {
            const DWORD attributes = ::GetFileAttributesW(systemPath(path).c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                return FileErrorKind::Folder;
            }
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
                return FileErrorKind::ReadOnly;
            }
            return FileErrorKind::NoPermission;
        }
        default: return other;
    }
}

// Share mode 0: no other program can open the file while Varnel holds it;
// a shared read lets other readers in.
std::unique_ptr<FileStream> open(const std::filesystem::path& path, DWORD access, DWORD disposition, DWORD flags,
                                 FileErrorKind other, DWORD sharing = 0) {
    const HANDLE handle =
        ::CreateFileW(systemPath(path).c_str(), access, sharing, nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        const FileErrorKind kind = openFailure(code, path, other);
        // A new name fails on its folder, except when the name is taken.
        const bool onFolder = disposition == CREATE_NEW && kind != FileErrorKind::Exists;
        throw FileError(fullPath(onFolder ? path.parent_path() : path), kind, static_cast<int>(code));
    }
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        throw FileError(fullPath(path), FileErrorKind::NotAFile);
    }
    return std::make_unique<WinFile>(handle, fullPath(path));
}

bool pathExists(const std::filesystem::path& path) {
    return ::GetFileAttributesW(systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The attributes a new file takes over from the one it replaces, as
// ReplaceFileW itself does on Windows (wine's does not).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Gives the finished new file the attributes of the old one, at target.
void keepAttributes(HANDLE old, const std::filesystem::path& target, const std::filesystem::path& newPath) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(old, &info)) {
        throw FileError(target, FileErrorKind::Replace, static_cast<int>(::GetLastError()));
    }
    const DWORD kept = info.dwFileAttributes & kKeptAttributes;
    if (kept == 0) return;
    const std::wstring path = systemPath(newPath);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !::SetFileAttributesW(path.c_str(), attributes | kept)) {
        throw FileError(target, FileErrorKind::Replace, static_cast<int>(::GetLastError()));
    }
}

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

// The claim is a handle on the old file that lets no other program write it,
// nor open it without letting others write (which shuts out every Varnel
// command), for as long as the replacement runs. It shares reading and
// deleting only: ReplaceFileW opens the old file for reading and deleting
// and moves it away while the claim holds it.
constexpr DWORD kClaimAccess = GENERIC_WRITE | DELETE;
constexpr DWORD kClaimSharing = FILE_SHARE_READ | FILE_SHARE_DELETE;

class WinReplaceTarget final : public ReplaceTarget {
public:
    // claim is INVALID_HANDLE_VALUE for a file that does not exist yet.
    WinReplaceTarget(std::filesystem::path path, HANDLE claim) : m_path(std::move(path)), m_claim(claim) {}
    ~WinReplaceTarget() override {
        if (m_claim != INVALID_HANDLE_VALUE) ::CloseHandle(m_claim);
    }
    WinReplaceTarget(const WinReplaceTarget&) = delete;
    WinReplaceTarget& operator=(const WinReplaceTarget&) = delete;

    const std::filesystem::path& path() const override { return m_path; }

    void takeFrom(const std::filesystem::path& newPath) override {
        if (m_claim == INVALID_HANDLE_VALUE) {
            if (!::MoveFileExW(systemPath(newPath).c_str(), systemPath(m_path).c_str(), kMoveFlags)) {
                throw FileError(m_path, FileErrorKind::Replace, static_cast<int>(::GetLastError()));
            }
            return;
        }
        keepAttributes(m_claim, m_path, newPath);
        // ReplaceFileW keeps the old file's security as well. Without a backup
        // name some of its failures lose the old file; with one it is always
        // somewhere, and goes back after a failure.
        const std::filesystem::path backup = temporaryPathBeside(m_path);
        if (!::ReplaceFileW(systemPath(m_path).c_str(), systemPath(newPath).c_str(), systemPath(backup).c_str(), 0,
                            nullptr, nullptr)) {
            recoverFromFailedReplace(m_path, backup, ::GetLastError());
        }
        // Still claimed: the old file goes once the claim is let go.
        removeBackup(backup);
    }

private:
    std::filesystem::path m_path;
    HANDLE m_claim;
};

}  // namespace

FileErrorKind writeFailureKind(int systemError) {
    switch (static_cast<DWORD>(systemError)) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case ERROR_NOT_ENOUGH_QUOTA:  // the user's disk quota
        case ERROR_FILE_TOO_LARGE:    // beyond what the file system holds (4 GB on FAT32)
            return FileErrorKind::DiskFull;
        default: return FileErrorKind::Write;
    }
}

bool removeFile(const std::filesystem::path& path) { return ::DeleteFileW(systemPath(path).c_str()); }

void moveNewFile(std::unique_ptr<FileStream>& file, const std::filesystem::path& from,
                 const std::filesystem::path& to) {
    // Windows moves no file that is open without sharing.
    file.reset();
    // Without MOVEFILE_REPLACE_EXISTING a name that is taken refuses.
    if (!::MoveFileExW(systemPath(from).c_str(), systemPath(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        const bool taken = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS;
        throw FileError(fullPath(taken ? to : from), taken ? FileErrorKind::Exists : FileErrorKind::Replace,
                        static_cast<int>(code));
    }
}

// Windows raises no signal for a failed write.
void reportWriteFailuresAsErrors() {}

void recoverFromFailedReplace(const std::filesystem::path& target, const std::filesystem::path& backup,
                              unsigned long replaceError) {
    // Whatever the error, the old file may have left already: it is put back
    // whenever it is under the backup name, unless something else took its
    // place, which nothing is moved over.
    if (pathExists(backup)) {
        const DWORD code =
            pathExists(target) ? ERROR_ALREADY_EXISTS
            : ::MoveFileExW(systemPath(backup).c_str(), systemPath(target).c_str(), MOVEFILE_WRITE_THROUGH)
                ? ERROR_SUCCESS
                : ::GetLastError();
        if (code != ERROR_SUCCESS) throw FileError(backup, FileErrorKind::Restore, static_cast<int>(code));
    }
    throw FileError(target, FileErrorKind::Replace, static_cast<int>(replaceError));
}

void removeBackup(const std::filesystem::path& backup) {
    if (!removeFile(backup)) throw FileError(backup, FileErrorKind::LeftOver, static_cast<int>(::GetLastError()));
}

std::unique_ptr<FileStream> openExistingFileOrThrow(const std::filesystem::path& path, FileAccess access) {
    const DWORD rights = access == FileAccess::ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    const DWORD sharing = access == FileAccess::SharedRead ? FILE_SHARE_READ : 0;
    return open(path, rights, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, FileErrorKind::Open, sharing);
}

std::unique_ptr<FileStream> createNewFileOrThrow(const std::filesystem::path& path) {
    return open(path, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                FileErrorKind::Create);
}

// NTFS keeps its list of names in its journal: a file flushed with
// FlushFileBuffers is found after a power cut without more.
void syncFolder(const std::filesystem::path& /*folder*/) {}

std::string systemErrorText(int systemError) {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(systemError), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (length == 0) return std::to_string(systemError);
    std::wstring message(text, length);
    ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
        message.pop_back();
    }
    return pathToUtf8(std::filesystem::path(message));
}

std::unique_ptr<ReplaceTarget> claimReplaceTarget(std::filesystem::path target) {
    // Opened for writing: a read-only file, or one another command or
    // program holds, refuses.
    const HANDLE claim = ::CreateFileW(systemPath(target).c_str(), kClaimAccess, kClaimSharing, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (claim == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // Nothing to keep; a missing folder refuses the new file, naming itself.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            return std::make_unique<WinReplaceTarget>(std::move(target), INVALID_HANDLE_VALUE);
        }
        throw FileError(target, openFailure(code, target, FileErrorKind::Open), static_cast<int>(code));
    }
    if (::GetFileType(claim) != FILE_TYPE_DISK) {
        ::CloseHandle(claim);
        throw FileError(target, FileErrorKind::NotAFile);
    }
    return std::make_unique<WinReplaceTarget>(std::move(target), claim);
}

}  // namespace varnel
