#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "platform/Paths.hpp"
#include "platform/ReplaceTarget.hpp"

namespace varnel {

namespace {

FileErrorKind WriteErrorKind(DWORD code) {
    return code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL ? FileErrorKind::DiskFull
                                                                     : FileErrorKind::Write;
}

class WinFile final : public FileStream {
public:
    WinFile(HANDLE handle, std::filesystem::path path) : m_handle(handle), m_path(std::move(path)) {}
    ~WinFile() override { ::CloseHandle(m_handle); }
    WinFile(const WinFile&) = delete;
    WinFile& operator=(const WinFile&) = delete;

    const std::filesystem::path& Path() const override { return m_path; }

    void Seek(std::int64_t offset, SeekFrom from) override {
        LARGE_INTEGER distance;
        distance.QuadPart = offset;
        const DWORD method = from == SeekFrom::Begin ? FILE_BEGIN : FILE_CURRENT;
        if (!::SetFilePointerEx(m_handle, distance, nullptr, method)) {
            throw FileError(m_path, FileErrorKind::Seek, static_cast<int>(::GetLastError()));
        }
    }

    std::size_t Read(std::span<std::uint8_t> buffer) override {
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

    void Write(std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            DWORD put = 0;
            if (!::WriteFile(m_handle, bytes.data() + done, want, &put, nullptr)) {
                const DWORD code = ::GetLastError();
                throw FileError(m_path, WriteErrorKind(code), static_cast<int>(code));
            }
            if (put == 0) throw FileError(m_path, FileErrorKind::DiskFull);
            done += put;
        }
    }

    void Flush() override {
        if (!::FlushFileBuffers(m_handle)) {
            const DWORD code = ::GetLastError();
            throw FileError(m_path, WriteErrorKind(code), static_cast<int>(code));
        }
    }

    std::uint64_t Size() override {
        LARGE_INTEGER size;
        if (!::GetFileSizeEx(m_handle, &size)) {
            throw FileError(m_path, FileErrorKind::Query, static_cast<int>(::GetLastError()));
        }
        return static_cast<std::uint64_t>(size.QuadPart);
    }

private:
    HANDLE m_handle;
    std::filesystem::path m_path;
};

// Why CreateFileW failed. Windows refuses a folder, a read-only file and a
// file out of the user's reach all with ERROR_ACCESS_DENIED; the attributes
// tell them apart.
FileErrorKind OpenFailure(DWORD code, const std::filesystem::path& path, FileErrorKind other) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return FileErrorKind::Missing;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return FileErrorKind::InUse;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return FileErrorKind::Exists;
        case ERROR_WRITE_PROTECT: return FileErrorKind::ReadOnly;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return FileErrorKind::DiskFull;
        case ERROR_ACCESS_DENIED: {
            const DWORD attributes = ::GetFileAttributesW(path.c_str());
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

// Share mode 0: no other program can open the file while Varnel holds it.
std::unique_ptr<FileStream> Open(const std::filesystem::path& path, DWORD access, DWORD disposition,
                                 DWORD flags, FileErrorKind other) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), access, 0, nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        const FileErrorKind kind = OpenFailure(code, path, other);
        // A new name fails on its folder, except when the name is taken.
        const bool onFolder = disposition == CREATE_NEW && kind != FileErrorKind::Exists;
        throw FileError(FullPath(onFolder ? path.parent_path() : path), kind, static_cast<int>(code));
    }
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        throw FileError(FullPath(path), FileErrorKind::NotAFile);
    }
    return std::make_unique<WinFile>(handle, FullPath(path));
}

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

// The old file is not held open while it waits: ReplaceFileW needs it to
// itself. A program that takes it in the meantime makes ReplaceFileW fail,
// which leaves it as it was.
class WinReplaceTarget final : public ReplaceTarget {
public:
    WinReplaceTarget(std::filesystem::path path, bool exists) : m_path(std::move(path)), m_exists(exists) {}

    const std::filesystem::path& Path() const override { return m_path; }

    void TakeFrom(const std::filesystem::path& newPath) override {
        if (!m_exists) {
            if (!::MoveFileExW(newPath.c_str(), m_path.c_str(), kMoveFlags)) Fail(::GetLastError());
            return;
        }
        // ReplaceFileW keeps the old file's attributes and security. Without a
        // backup name some of its failures lose the old file; with one it is
        // always somewhere, and is put back below.
        const std::filesystem::path backup = TemporaryPathBeside(m_path);
        if (::ReplaceFileW(m_path.c_str(), newPath.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
            ::DeleteFileW(backup.c_str());
            return;
        }
        const DWORD code = ::GetLastError();
        if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
            // The old file has already moved to the backup name.
            ::MoveFileExW(backup.c_str(), m_path.c_str(), kMoveFlags);
        }
        Fail(code);
    }

private:
    [[noreturn]] void Fail(DWORD code) const {
        throw FileError(m_path, FileErrorKind::Replace, static_cast<int>(code));
    }

    std::filesystem::path m_path;
    bool m_exists;
};

}  // namespace

std::unique_ptr<FileStream> OpenExistingFileOrThrow(const std::filesystem::path& path, FileAccess access) {
    const DWORD rights = access == FileAccess::ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    return Open(path, rights, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, FileErrorKind::Open);
}

std::unique_ptr<FileStream> CreateNewFileOrThrow(const std::filesystem::path& path) {
    return Open(path, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                FileErrorKind::Create);
}

// NTFS keeps its list of names in its journal: a file flushed with
// FlushFileBuffers is found after a power cut without more.
void SyncFolder(const std::filesystem::path& /*folder*/) {}

std::string SystemErrorText(int systemError) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(systemError), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (length == 0) return std::to_string(systemError);
    std::wstring message(text, length);
    ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
        message.pop_back();
    }
    return PathToUtf8(std::filesystem::path(message));
}

std::unique_ptr<ReplaceTarget> ClaimReplaceTarget(std::filesystem::path target) {
    // Opened for writing without sharing, only to ask: a read-only file, or
    // one another command or program holds, refuses.
    const HANDLE handle = ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) return std::make_unique<WinReplaceTarget>(std::move(target), false);
        throw FileError(target, OpenFailure(code, target, FileErrorKind::Open), static_cast<int>(code));
    }
    const bool regular = ::GetFileType(handle) == FILE_TYPE_DISK;
    ::CloseHandle(handle);
    if (!regular) throw FileError(target, FileErrorKind::NotAFile);
    return std::make_unique<WinReplaceTarget>(std::move(target), true);
}

}  // namespace varnel
