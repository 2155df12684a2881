#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/File.hpp"
#include "platform/MemoryFile.hpp"
#include "platform/FileError.hpp"

namespace varnel::testing {

using ::varnel::MemoryFile;

// Passes every operation on to another file until the failAt-th (counted
// from 1), which raises the FileError that operation would raise; 0 never
// fails. Tests try every failAt from 1 until an operation runs through, so
// they hold for any way the code splits its reads and writes.
class FaultyFile final : public FileStream {
public:
    FaultyFile(FileStream& inner, long failAt) : m_inner(inner), m_failAt(failAt) {}
    FaultyFile(std::unique_ptr<FileStream> owned, long failAt)
        : m_owned(std::move(owned)), m_inner(*m_owned), m_failAt(failAt) {}

    // Opens bytes held in memory as such a file, and reports whether the
    // fault was reached.
    static FileOpener opener(std::vector<std::uint8_t>& bytes, long failAt, bool* reached = nullptr) {
        return [&bytes, failAt, reached](const std::filesystem::path& path, FileAccess) -> std::unique_ptr<FileStream> {
            auto file = std::make_unique<FaultyFile>(std::make_unique<MemoryFile>(bytes, path), failAt);
            file->m_reached = reached;
            return file;
        };
    }

    const std::filesystem::path& path() const override { return m_inner.path(); }
    void seek(std::int64_t offset, SeekFrom from) override {
        count(FileErrorKind::Seek);
        m_inner.seek(offset, from);
    }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        count(FileErrorKind::Read);
        return m_inner.read(buffer);
    }
    void write(std::span<const std::uint8_t> bytes) override {
        count(FileErrorKind::Write);
        m_inner.write(bytes);
    }
    void flush() override {
        count(FileErrorKind::Write);
        m_inner.flush();
    }
    std::uint64_t size() override {
        count(FileErrorKind::Query);
        return m_inner.size();
    }

private:
    void count(FileErrorKind kind) {
        if (++m_operations != m_failAt) return;
        if (m_reached != nullptr) *m_reached = true;
        throw FileError(path(), kind, 5 /* EIO */);
    }

    std::unique_ptr<FileStream> m_owned;
    FileStream& m_inner;
    long m_failAt;
    long m_operations = 0;
    bool* m_reached = nullptr;
};

// A file, on a disk with room for only `room` more bytes: the write that
// does not fit puts down what fits, then raises DiskFull.
class FullDisk final : public FileStream {
public:
    FullDisk(std::unique_ptr<FileStream> inner, std::size_t room) : m_inner(std::move(inner)), m_room(room) {}

    const std::filesystem::path& path() const override { return m_inner->path(); }
    void seek(std::int64_t offset, SeekFrom from) override { m_inner->seek(offset, from); }
    std::size_t read(std::span<std::uint8_t> buffer) override { return m_inner->read(buffer); }
    void write(std::span<const std::uint8_t> bytes) override {
        const std::size_t fits = std::min(bytes.size(), m_room);
        m_inner->write(bytes.first(fits));
        m_room -= fits;
        if (fits < bytes.size()) throw FileError(path(), FileErrorKind::DiskFull, 28 /* ENOSPC */);
    }
    void flush() override { m_inner->flush(); }
    std::uint64_t size() override { return m_inner->size(); }

    // Creates new files through the real file layer, each on such a disk.
    static FileCreator creator(std::size_t room) {
        return [room](const std::filesystem::path& path) -> std::unique_ptr<FileStream> {
            auto file = createNewFile(path);
            if (!file) return nullptr;
            return std::make_unique<FullDisk>(std::move(file), room);
        };
    }

private:
    std::unique_ptr<FileStream> m_inner;
    std::size_t m_room;
};

// A file in memory on a disk that keeps only what was flushed. The system
// writes cached pages back in any order, so a crash or a power cut leaves the
// flushed bytes with any part of what was written since the last flush:
// here, any subset of the unflushed writes, each cut at page boundaries.
// After every write it tries each such outcome and records, in cutFaults,
// those that `holds` rejects. Reads see every write, as the system's cache
// shows them.
class CutModelFile final : public FileStream {
public:
    using Check = std::function<bool(const std::vector<std::uint8_t>&)>;

    // More unflushed pieces than this are a fault of their own: the outcomes
    // double with each, and the writer flushes after every few writes.
    static constexpr std::size_t kMostUnflushedPieces = 10;
    static constexpr std::int64_t kPageSize = 4096;

    CutModelFile(std::vector<std::uint8_t>& bytes, Check holds, std::filesystem::path path = "/saves/memory.sav")
        : m_cache(bytes, std::move(path)), m_bytes(bytes), m_disk(bytes), m_holds(std::move(holds)) {}

    const std::filesystem::path& path() const override { return m_cache.path(); }
    void seek(std::int64_t offset, SeekFrom from) override { m_cache.seek(offset, from); }
    std::size_t read(std::span<std::uint8_t> buffer) override { return m_cache.read(buffer); }
    std::uint64_t size() override { return m_cache.size(); }

    void write(std::span<const std::uint8_t> bytes) override {
        std::int64_t at = m_cache.position();
        m_cache.write(bytes);
        ++writes;
        while (!bytes.empty()) {
            const auto inPage = static_cast<std::size_t>(
                std::min<std::int64_t>(kPageSize - at % kPageSize, static_cast<std::int64_t>(bytes.size())));
            m_unflushed.push_back({at, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(inPage)}});
            at += static_cast<std::int64_t>(inPage);
            bytes = bytes.subspan(inPage);
        }
        tryEveryCut();
    }

    void flush() override {
        m_disk = m_bytes;
        m_unflushed.clear();
    }

    // Whether everything written is on the disk.
    bool allFlushed() const { return m_unflushed.empty(); }

    long writes = 0;
    std::vector<std::string> cutFaults;

private:
    struct Piece {
        std::int64_t offset;
        std::vector<std::uint8_t> bytes;
    };

    void tryEveryCut() {
        const std::size_t count = m_unflushed.size();
        if (count > kMostUnflushedPieces) {
            cutFaults.push_back("write " + std::to_string(writes) + ": " + std::to_string(count) +
                                " pieces on no disk yet");
            return;
        }
        for (std::uint32_t kept = 0; kept < (1u << count); ++kept) {
            std::vector<std::uint8_t> image = m_disk;
            for (std::size_t i = 0; i < count; ++i) {
                if ((kept & (1u << i)) == 0) continue;
                const Piece& piece = m_unflushed[i];
                const auto end = static_cast<std::size_t>(piece.offset) + piece.bytes.size();
                if (image.size() < end) image.resize(end, 0);
                std::copy(piece.bytes.begin(), piece.bytes.end(), image.begin() + piece.offset);
            }
            if (!m_holds(image)) {
                cutFaults.push_back("write " + std::to_string(writes) + ": cut keeping pieces " + std::to_string(kept) +
                                    " of " + std::to_string(count));
            }
        }
    }

    MemoryFile m_cache;
    std::vector<std::uint8_t>& m_bytes;
    std::vector<std::uint8_t> m_disk;
    std::vector<Piece> m_unflushed;
    Check m_holds;
};

}  // namespace varnel::testing
