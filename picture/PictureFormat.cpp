#include "PictureFormat.hpp"

#include <QImageReader>

#include "FileDevice.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"

namespace varnel {

bool isAcceptedFormat(const QByteArray& format) {
    return format == "bmp" || format == "png" || format == "gif" || format == "jpeg" || format == "tiff" ||
           format == "webp";
}

bool isPictureFile(const std::filesystem::path& path) {
    const std::unique_ptr<FileStream> file = openExistingFile(path, FileAccess::SharedRead);
    if (!file) return false;
    try {
        FileDevice device(*file);
        QImageReader reader(&device);
        return isAcceptedFormat(reader.format());
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace varnel
