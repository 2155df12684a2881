#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/File.hpp"

namespace varnel::testing {

// Where the reads of a SlowFile wait, on whatever thread they run, until the
// test lets them through.
class ReadGate {
public:
    // Reports the read, then waits for the gate to open.
    void pass() {
        std::unique_lock lock(m_mutex);
        if (!m_reached) m_readerThread = std::this_thread::get_id();
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    // Whether a read has come to the gate. The limit only keeps a test that
    // has gone wrong from hanging.
    bool waitUntilReached(std::chrono::seconds limit = std::chrono::seconds(60)) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [this] { return m_reached; });
    }
    void open() {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // The thread of the first read that came.
    std::thread::id readerThread() {
        const std::lock_guard lock(m_mutex);
        return m_readerThread;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_open = false;
    std::thread::id m_readerThread;
};

// A real file on a disk so slow that no read from slowFrom onward gets
// through until its gate opens. The other operations pass at once.
class SlowFile final : public FileStream {
public:
    SlowFile(std::unique_ptr<FileStream> inner, ReadGate& gate, std::int64_t slowFrom)
        : m_inner(std::move(inner)), m_gate(gate), m_slowFrom(slowFrom) {}

    // Opens files as the window does, each behind the same gate.
    static FileOpener opener(ReadGate& gate, std::int64_t slowFrom = 0) {
        return [&gate, slowFrom](const std::filesystem::path& path, FileAccess access) -> std::unique_ptr<FileStream> {
            auto file = openExistingFile(path, access);
            if (!file) return nullptr;
            return std::make_unique<SlowFile>(std::move(file), gate, slowFrom);
        };
    }

    const std::filesystem::path& path() const override { return m_inner->path(); }
    void seek(std::int64_t offset, SeekFrom from) override {
        m_inner->seek(offset, from);
        m_position = (from == SeekFrom::Begin ? 0 : m_position) + offset;
    }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        if (m_position >= m_slowFrom) m_gate.pass();
        const std::size_t count = m_inner->read(buffer);
        m_position += static_cast<std::int64_t>(count);
        return count;
    }
    void write(std::span<const std::uint8_t> bytes) override {
        m_inner->write(bytes);
        m_position += static_cast<std::int64_t>(bytes.size());
    }
    void flush() override { m_inner->flush(); }
    std::uint64_t size() override { return m_inner->size(); }

private:
    std::unique_ptr<FileStream> m_inner;
    ReadGate& m_gate;
    std::int64_t m_slowFrom;
    std::int64_t m_position = 0;
};

}  // namespace varnel::testing
