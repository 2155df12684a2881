#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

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

// Share mode 0: no other program can open the file while Varnel holds it.
std::unique_ptr<FileStream> Open(const std::filesystem::path& path, DWORD access, DWORD disposition,
                                 DWORD flags) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), access, 0, nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return nullptr;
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

std::unique_ptr<FileStream> OpenExistingFile(const std::filesystem::path& path, FileAccess access) {
    const DWORD rights = access == FileAccess::ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    return Open(path, rights, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

std::unique_ptr<FileStream> CreateNewFile(const std::filesystem::path& path) {
    return Open(path, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN);
}

std::unique_ptr<ReplaceTarget> ClaimReplaceTarget(std::filesystem::path target) {
    // Opened for writing without sharing, only to ask: a read-only file, or
    // one another command or program holds, refuses.
    const HANDLE handle = ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (::GetLastError() != ERROR_FILE_NOT_FOUND) return nullptr;
        return std::make_unique<WinReplaceTarget>(std::move(target), false);
    }
    const bool regular = ::GetFileType(handle) == FILE_TYPE_DISK;
    ::CloseHandle(handle);
    if (!regular) return nullptr;
    return std::make_unique<WinReplaceTarget>(std::move(target), true);
}

}  // namespace varnel
