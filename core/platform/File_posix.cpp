#include <fcntl.h>
#include <csignal>
#include <cstdio>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "platform/Paths.hpp"
#include "platform/ReplaceTarget.hpp"

namespace varnel {

namespace {

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

class PosixFile final : public FileStream {
public:
    PosixFile(int fd, std::filesystem::path path) : m_fd(fd), m_path(std::move(path)) {}
    ~PosixFile() override { ::close(m_fd); }  // closing also drops the lock
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    const std::filesystem::path& path() const override { return m_path; }

    void seek(std::int64_t offset, SeekFrom from) override {
        const int whence = from == SeekFrom::Begin ? SEEK_SET : SEEK_CUR;
        if (::lseek(m_fd, static_cast<off_t>(offset), whence) == static_cast<off_t>(-1)) {
            throw FileError(m_path, FileErrorKind::Seek, errno);
        }
    }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const ssize_t n = ::read(m_fd, buffer.data() + done, buffer.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw FileError(m_path, FileErrorKind::Read, errno);
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    void write(std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw FileError(m_path, writeFailureKind(errno), errno);
            }
            if (n == 0) throw FileError(m_path, FileErrorKind::DiskFull);
            done += static_cast<std::size_t>(n);
        }
    }

    void flush() override {
        if (::fsync(m_fd) != 0) throw FileError(m_path, writeFailureKind(errno), errno);
    }

    std::uint64_t size() override {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) throw FileError(m_path, FileErrorKind::Query, errno);
        return static_cast<std::uint64_t>(st.st_size);
    }

private:
    int m_fd;
    std::filesystem::path m_path;
};

[[noreturn]] void refuse(const std::filesystem::path& path, FileErrorKind kind, int error = 0) {
    throw FileError(fullPath(path), kind, error);
}

// Why open() failed. A file that exists but lacks a write bit for this user
// is refused with EACCES: the user knows it as read-only.
FileErrorKind openFailure(int error, const std::filesystem::path& path, bool forWriting, FileErrorKind other) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return FileErrorKind::Missing;
        case EISDIR: return FileErrorKind::Folder;
        case ENXIO:  // a pipe without a reader, a device that is not there
        case ENODEV: return FileErrorKind::NotAFile;
        case EROFS: return FileErrorKind::ReadOnly;
        case EACCES:
        case EPERM:
            return forWriting && ::access(path.c_str(), R_OK) == 0 ? FileErrorKind::ReadOnly
                                                                   : FileErrorKind::NoPermission;
        case ETXTBSY:
        case EWOULDBLOCK: return FileErrorKind::InUse;
        case EEXIST: return FileErrorKind::Exists;
        case ENOSPC:
        case EDQUOT: return FileErrorKind::DiskFull;
        default: return other;
    }
}

// Checks what the descriptor refers to and takes the lock: shared for a
// shared read, exclusive otherwise. Closes the descriptor and raises
// FileError when the file must not be used.
void admit(int fd, const std::filesystem::path& path, bool forWriting, bool shared = false) {
    struct stat st {};
    FileErrorKind refusal = FileErrorKind::Open;
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        refusal = FileErrorKind::Folder;
    } else if (!S_ISREG(st.st_mode)) {
        refusal = FileErrorKind::NotAFile;
    } else if (forWriting && (st.st_mode & kAnyWriteBit) == 0) {
        refusal = FileErrorKind::ReadOnly;
    } else if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        error = errno;
        refusal = error == EWOULDBLOCK ? FileErrorKind::InUse : FileErrorKind::Open;
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        // The open was non-blocking so that a FIFO could not hang it; a
        // regular file is used in blocking mode.
        error = errno;
    } else {
        return;
    }
    ::close(fd);
    refuse(path, refusal, error);
}

}  // namespace

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string systemErrorText(int systemError) { return std::strerror(systemError); }

namespace {

// fd is -1 for a file that does not exist yet; otherwise it holds the old
// file's lock until the new file has taken its place.
class PosixReplaceTarget final : public ReplaceTarget {
public:
    PosixReplaceTarget(std::filesystem::path path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    ~PosixReplaceTarget() override {
        if (m_fd >= 0) ::close(m_fd);
    }
    PosixReplaceTarget(const PosixReplaceTarget&) = delete;
    PosixReplaceTarget& operator=(const PosixReplaceTarget&) = delete;

    const std::filesystem::path& path() const override { return m_path; }

    void takeFrom(const std::filesystem::path& newPath) override {
        if (m_fd >= 0) {
            struct stat st {};
            if (::fstat(m_fd, &st) != 0) throw FileError(m_path, FileErrorKind::Query, errno);
            if (::chmod(newPath.c_str(), st.st_mode & kPermissionBits) != 0) {
                throw FileError(newPath, FileErrorKind::Replace, errno);
            }
        }
        if (::rename(newPath.c_str(), m_path.c_str()) != 0) {
            throw FileError(m_path, FileErrorKind::Replace, errno);
        }
        // The rename reaches the disk only with the folder that holds the file.
        syncFolder(m_path.parent_path());
    }

private:
    std::filesystem::path m_path;
    int m_fd;
};

}  // namespace

FileErrorKind writeFailureKind(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG ? FileErrorKind::DiskFull
                                                                                  : FileErrorKind::Write;
}

bool removeFile(const std::filesystem::path& path) { return ::unlink(path.c_str()) == 0; }

void moveNewFile(std::unique_ptr<FileStream>& file, const std::filesystem::path& from,
                 const std::filesystem::path& to) {
    // Moved while still open and locked, so that no one takes it for a
    // leftover on its way.
#ifdef RENAME_NOREPLACE
    const bool moved = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
    errno = ENOSYS;
    const bool moved = false;
#endif
    if (!moved) {
        int error = errno;
        // A system or file system that cannot refuse to replace: a second
        // name, which can, then the first one gone.
        if (error == EINVAL || error == ENOSYS) {
            error = ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
            if (error == 0) ::unlink(from.c_str());
        }
        if (error != 0) {
            throw FileError(fullPath(error == EEXIST ? to : from),
                            error == EEXIST ? FileErrorKind::Exists : FileErrorKind::Replace, error);
        }
    }
    file.reset();
    syncFolder(to.parent_path());
}

void reportWriteFailuresAsErrors() {
    // write() then fails with EFBIG or EPIPE, which the caller handles.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

std::unique_ptr<FileStream> openExistingFileOrThrow(const std::filesystem::path& path, FileAccess access) {
    const bool forWriting = access == FileAccess::ReadWrite;
    const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        refuse(path, openFailure(error, path, forWriting, FileErrorKind::Open), error);
    }
    admit(fd, path, forWriting, access == FileAccess::SharedRead);
    return std::make_unique<PosixFile>(fd, fullPath(path));
}

std::unique_ptr<FileStream> createNewFileOrThrow(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        const int error = errno;
        const FileErrorKind kind = openFailure(error, path, false, FileErrorKind::Create);
        // A new name fails on its folder, except when the name is taken, or
        // when a folder that is there takes no new files (as /proc does not).
        std::error_code ignored;
        const bool folderThere = std::filesystem::is_directory(path.parent_path(), ignored);
        if (kind == FileErrorKind::Missing && folderThere) refuse(path, FileErrorKind::Create, error);
        refuse(kind == FileErrorKind::Exists ? path : path.parent_path(), kind, error);
    }
    try {
        admit(fd, path, true);
    } catch (const FileError&) {
        ::unlink(path.c_str());
        throw;
    }
    return std::make_unique<PosixFile>(fd, fullPath(path));
}

std::unique_ptr<ReplaceTarget> claimReplaceTarget(std::filesystem::path target) {
    // Opened for writing, as the old file would be if it were rewritten in
    // place: a read-only file, or one another command or program holds, refuses.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return std::make_unique<PosixReplaceTarget>(std::move(target), -1);
        refuse(target, openFailure(error, target, true, FileErrorKind::Open), error);
    }
    admit(fd, target, true);
    return std::make_unique<PosixReplaceTarget>(std::move(target), fd);
}

}  // namespace varnel
