/*
 * Reads a FileStream through Qt's QIODevice interface: each readData seeks to the device's
 * position, reads, then lays any replaced byte ranges over the part of the buffer they overlap.
 */
#include "FileDevice.hpp"

#include <algorithm>
#include <span>

#include "platform/File.hpp"
#include "platform/FileError.hpp"

namespace varnel {

FileDevice::FileDevice(FileStream& file, std::stop_token stop)
    : m_file(file), m_stop(std::move(stop)), m_size(static_cast<qint64>(file.size())) {
    // Unbuffered: every read goes to the file, at the device's own position.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void FileDevice::replaceBytes(qint64 offset, const QByteArray& bytes) { m_replaced.emplace_back(offset, bytes); }

qint64 FileDevice::readData(char* data, qint64 maxSize) {
    if (m_stop.stop_requested()) return -1;
    try {
        // Others read the same open file between the reader's reads.
        m_file.seek(pos(), SeekFrom::Begin);
        const std::span buffer(reinterpret_cast<std::uint8_t*>(data), static_cast<std::size_t>(maxSize));
        const auto got = static_cast<qint64>(m_file.read(buffer));
        // Only each replacement's overlap with the bytes just read is copied: at position 90 with
        // 20 bytes got, 2 bytes replaced at 100 give from 100 and to 102, copied to data + 10.
        for (const auto& [offset, bytes] : m_replaced) {
            const qint64 from = std::max(offset, pos());
            const qint64 to = std::min(offset + bytes.size(), pos() + got);
            if (from >= to) continue;
            std::copy(bytes.begin() + (from - offset), bytes.begin() + (to - offset), data + (from - pos()));
        }
        return got;
    } catch (const FileError&) {
        // A file error becomes -1, Qt's read failure, and never an exception through the reader.
        return -1;
    }
}

}  // namespace varnel
