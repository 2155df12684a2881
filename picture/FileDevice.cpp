#include "FileDevice.hpp"

#include <span>

#include "platform/File.hpp"
#include "platform/FileError.hpp"

namespace varnel {

FileDevice::FileDevice(FileStream& file, std::stop_token stop)
    : m_file(file), m_stop(std::move(stop)), m_size(static_cast<qint64>(file.size())) {
    // Unbuffered: every read goes to the file, at the device's own position.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 FileDevice::readData(char* data, qint64 maxSize) {
    if (m_stop.stop_requested()) return -1;
    try {
        // Others read the same open file between the reader's reads.
        m_file.seek(pos(), SeekFrom::Begin);
        const std::span buffer(reinterpret_cast<std::uint8_t*>(data), static_cast<std::size_t>(maxSize));
        return static_cast<qint64>(m_file.read(buffer));
    } catch (const FileError&) {
        return -1;
    }
}

}  // namespace varnel
