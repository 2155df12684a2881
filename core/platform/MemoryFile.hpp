#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/File.hpp"
#include "platform/FileError.hpp"

namespace varnel {

// A file held in memory, with the semantics of a real one: moving past the
// end is allowed, reading there gives nothing, writing there fills the gap
// with zeros. The web page's saves are such files, and so are the tests'.
class MemoryFile final : public FileStream {
public:
    explicit MemoryFile(std::vector<std::uint8_t>& bytes, std::filesystem::path path = "memory.sav")
        : m_bytes(bytes), m_path(std::move(path)) {}

    const std::filesystem::path& path() const override { return m_path; }

    void seek(std::int64_t offset, SeekFrom from) override {
        const std::int64_t target = (from == SeekFrom::Begin ? 0 : m_position) + offset;
        if (target < 0) throw FileError(m_path, FileErrorKind::Seek);
        m_position = target;
    }

    std::size_t read(std::span<std::uint8_t> buffer) override {
        const auto size = static_cast<std::int64_t>(m_bytes.size());
        const auto count = static_cast<std::size_t>(
            std::clamp<std::int64_t>(size - m_position, 0, static_cast<std::int64_t>(buffer.size())));
        std::copy_n(m_bytes.begin() + m_position, count, buffer.begin());
        m_position += static_cast<std::int64_t>(count);
        return count;
    }

    void write(std::span<const std::uint8_t> bytes) override {
        const auto end = static_cast<std::size_t>(m_position) + bytes.size();
        if (m_bytes.size() < end) m_bytes.resize(end, 0);
        std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + m_position);
        m_position = static_cast<std::int64_t>(end);
    }

    void flush() override {}
    std::uint64_t size() override { return m_bytes.size(); }

    std::int64_t position() const { return m_position; }

private:
    std::vector<std::uint8_t>& m_bytes;
    std::filesystem::path m_path;
    std::int64_t m_position = 0;
};

}  // namespace varnel
