#pragma once

#include <QIODevice>
#include <stop_token>
#include <utility>
#include <vector>

namespace varnel {

class FileStream;

// A file opened by the file layer, read through Qt's device interface, so
// that Qt's image readers read the very file that the file layer checked.
// Read-only; a failing read is an error to the reader, never an exception
// through it. Each read starts at the device's own position, so others may
// read the file in between. Once stop is requested every read fails, so a
// reader gives up soon.
class FileDevice final : public QIODevice {
public:
    explicit FileDevice(FileStream& file, std::stop_token stop = {});

    // Reads give these bytes in place of the file's from the offset on; the
    // file itself is never written.
    void replaceBytes(qint64 offset, const QByteArray& bytes);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    FileStream& m_file;
    std::stop_token m_stop;
    qint64 m_size;
    std::vector<std::pair<qint64, QByteArray>> m_replaced;
};

}  // namespace varnel
