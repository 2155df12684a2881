#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/File.hpp"
#include "platform/FileError.hpp"

namespace varnel {

namespace {

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

class PosixFile final : public FileStream {
public:
    PosixFile(int fd, std::filesystem::path path) : m_fd(fd), m_path(std::move(path)) {}
    ~PosixFile() override { ::close(m_fd); }  // closing also drops the lock
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    const std::filesystem::path& Path() const override { return m_path; }

    void Seek(std::int64_t offset, SeekFrom from) override {
        const int whence = from == SeekFrom::Begin ? SEEK_SET : SEEK_CUR;
        if (::lseek(m_fd, static_cast<off_t>(offset), whence) == static_cast<off_t>(-1)) {
            throw FileError(m_path, FileErrorKind::Seek, errno);
        }
    }

    std::size_t Read(std::span<std::uint8_t> buffer) override {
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

    void Write(std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                const bool full = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
                throw FileError(m_path, full ? FileErrorKind::DiskFull : FileErrorKind::Write, errno);
            }
            if (n == 0) throw FileError(m_path, FileErrorKind::DiskFull);
            done += static_cast<std::size_t>(n);
        }
    }

    std::uint64_t Size() override {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) throw FileError(m_path, FileErrorKind::Query, errno);
        return static_cast<std::uint64_t>(st.st_size);
    }

private:
    int m_fd;
    std::filesystem::path m_path;
};

std::filesystem::path FullPath(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(path, ignored);
    return full.empty() ? path : full;
}

// Checks what the descriptor refers to and takes the exclusive lock. Closes
// the descriptor and returns false when the file must not be used.
bool Admit(int fd, bool forWriting) {
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    (!forWriting || (st.st_mode & kAnyWriteBit) != 0) &&
                    ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                    // The open was non-blocking so that a FIFO could not hang it;
                    // a regular file is used in blocking mode.
                    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    if (!ok) ::close(fd);
    return ok;
}

}  // namespace

std::unique_ptr<FileStream> OpenExistingFile(const std::filesystem::path& path, FileAccess access) {
    const bool forWriting = access == FileAccess::ReadWrite;
    const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0 || !Admit(fd, forWriting)) return nullptr;
    return std::make_unique<PosixFile>(fd, FullPath(path));
}

std::unique_ptr<FileStream> CreateFileForWriting(const std::filesystem::path& path) {
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    bool created = false;
    int fd = ::open(path.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
    }
    if (fd < 0) return nullptr;
    // The file is emptied only once it is known to be ours, so a file held by
    // another program, or a read-only one, keeps its content.
    if (!Admit(fd, true)) {
        if (created) ::unlink(path.c_str());
        return nullptr;
    }
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        if (created) ::unlink(path.c_str());
        return nullptr;
    }
    return std::make_unique<PosixFile>(fd, FullPath(path));
}

}  // namespace varnel
