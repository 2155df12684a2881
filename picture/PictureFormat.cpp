/*
 * Names the accepted formats by their Qt reader names, and tells a picture file by the signature
 * at its start.
 */
#include "PictureFormat.hpp"

#include <array>
#include <cstdint>
#include <span>

#include "format/PictureSignature.hpp"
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
        std::array<std::uint8_t, kPictureSignatureSize> start{};
        // A file shorter than the signature reads fewer bytes, and only those read are matched.
        const std::size_t read = file->read(start);
        return pictureFormatOf(std::span(start).first(read)).has_value();
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace varnel
