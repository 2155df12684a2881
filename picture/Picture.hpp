#pragma once

#include <QImage>
#include <QMimeData>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <memory>
#include <stop_token>
#include <string>

#include "convert/ConversionMethod.hpp"
#include "convert/ConversionRule.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"

namespace varnel {

// Why a picture was refused, where more can be told than that it was; the
// file layer's errors are told by Picture::fileError().
struct PictureRefusal {
    enum class Kind {
        Unexplained,   // no picture of the six formats, damaged, cut short, stopped, out of memory
        TooLarge,      // past the memory budget, before anything is decoded
        Unreadable,    // on the clipboard, but neither decoded nor said why: damaged, or past the budget
        DecoderError,  // the decoder failed, and said why
    };
    Kind kind = Kind::Unexplained;
    std::string decoderError;  // the decoder's own words, for DecoderError
};

// A picture file decoded once and held in memory for the conversion.
// Only BMP, PNG, GIF, JPEG, TIFF and WebP count, told by the file's content,
// not its name; of an animated GIF or WebP and of a TIFF of several pages the
// first. Pixels are used as the file stores them: no colour management, no
// orientation, no gamma, and a transparent pixel keeps the colour stored
// under it. A picture held whole comes with its pyramid, made once here, so
// that area sampling at any zoom reads a few values a doodle pixel.
class Picture {
public:
    // The most memory one load may hold at its peak: the decoded picture,
    // the held form and what the format's reader keeps besides, or the held
    // form and its pyramid. A picture that would need more is refused before
    // anything is decoded.
    static constexpr std::uint64_t kMemoryBudget = std::uint64_t{1} << 30;
    // Lowers the budget for every later load in this process: a fuzzer
    // spends its time better on many small pictures than on a few of a
    // gigabyte.
    static void lowerMemoryBudget(std::uint64_t bytes);

    Picture() = default;
    // Holds a picture decoded elsewhere, exactly as a load would hold it;
    // null when it is past the memory budget or memory for the held form
    // runs out.
    explicit Picture(QImage decoded);

    // False for a missing file, anything but a regular file (a folder, a
    // FIFO or a device is refused without waiting), a file holding no
    // picture of the four formats, an empty picture, a BMP whose rows run
    // past the end of the file, a picture too large for the memory budget,
    // and any picture whose memory cannot be had; the picture then stays
    // empty. The path reaches the file layer unchanged, through openFile.
    // Once stop is requested the load gives up soon, false as well: reading
    // the file fails from then on and nothing more is decoded.
    bool load(const std::filesystem::path& path, std::stop_token stop = {},
              const FileOpener& openFile = openExistingFileOrThrow);
    // The same, but where the format's reader decodes a rectangle of the
    // picture exactly as it decodes the whole (JPEG), only the rectangle that
    // a conversion with these options samples is decoded and held, and
    // nothing is held when every sample falls outside the picture. The same
    // pictures are refused: every check of load() is made on the whole
    // picture's size, and where the rest of the file holds anything that
    // might fail a whole decode (a marker in a JPEG's data below the
    // rectangle, say), the picture is decoded whole. Width and height are the
    // whole picture's; only the conversion with these options may read the
    // pixels.
    // A method that samples areas reads across the picture: then it is
    // loaded whole, as load() loads it.
    bool loadForConversion(const std::filesystem::path& path, const ConversionOptions& options,
                           const MethodOptions& method = {});

    // The picture on the clipboard, decoded within the memory budget of a
    // picture file and held as a loaded picture is held; null, with why,
    // where the clipboard's picture is refused. The data must hold an image.
    static Picture pasted(const QMimeData& data);

    // After a failed load: why the file could not be opened or read, when
    // that is why it failed (an opener that gives null tells nothing).
    const std::optional<FileError>& fileError() const { return m_fileError; }
    // After a failed load or paste: why, where the file layer did not fail.
    const PictureRefusal& refusal() const { return m_refusal; }

    bool isNull() const { return m_size.isEmpty(); }
    int width() const { return m_size.width(); }
    int height() const { return m_size.height(); }
    // 0xAARRGGBB; the alpha byte means nothing to the rule.
    QRgb colourAt(int x, int y) const { return view().colourAt(x, y); }
    PictureView view() const;
    // Null unless the picture is held whole.
    const PicturePyramid* pyramid() const { return m_pyramid.get(); }

private:
    void holdWhole(QImage pixels);

    QImage m_pixels;  // always QImage::Format_ARGB32: straight, never premultiplied
    QSize m_size;     // of the whole picture
    QPoint m_origin;  // where m_pixels lies in it
    std::optional<FileError> m_fileError;
    PictureRefusal m_refusal;
    // Reads m_pixels in place; shared by copies, which share the pixels too.
    std::shared_ptr<const PicturePyramid> m_pyramid;
};

// Why a picture was refused, in the user's language, for the line after
// "未能打开图片！": the file layer's error or the refusal's reason; empty where
// nothing more can be told.
std::string pictureRefusalText(const Picture& picture);

}  // namespace varnel
