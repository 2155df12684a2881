#include "Picture.hpp"

#include <QImageReader>
#include <QRgba64>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>

#include "DecoderMessages.hpp"
#include "FileDevice.hpp"
#include "PictureFormat.hpp"
#include "PictureHeaders.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "texts/UserTexts.hpp"

namespace varnel {

namespace {

std::atomic<std::uint64_t> memoryBudget{Picture::kMemoryBudget};
constexpr QImage::Format kHeldFormat = QImage::Format_ARGB32;
constexpr std::uint64_t kHeldBytesPerPixel = 4;

std::uint64_t imageBytes(int bitsPerPixel, std::uint64_t width, std::uint64_t height) {
    return (width * static_cast<std::uint64_t>(bitsPerPixel) + 31) / 32 * 4 * height;
}

// The pyramid of a picture held whole: squares of 2 x 2 pixels and up, two
// 16-bit brightnesses each.
std::uint64_t pyramidBytes(std::uint64_t width, std::uint64_t height) {
    std::uint64_t bytes = 0;
    while (width > 1 || height > 1) {
        width = (width + 1) / 2;
        height = (height + 1) / 2;
        bytes += width * height * 4;
    }
    return bytes;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// The memory a load holds at its peak, before anything is decoded.
// decodedFormat is the format the reader reports it will decode into; tiff
// what a TIFF's first directory declares.
std::uint64_t peakBytes(const QByteArray& format, QImage::Format decodedFormat, std::uint64_t width,
                        std::uint64_t height, FileStream& file, const std::optional<TiffLayout>& tiff) {
    const std::uint64_t held = width * height * kHeldBytesPerPixel;
    if (format == "webp") {
        // Qt's WebP reader holds the whole file while it decodes, and for an
        // animation a canvas besides the frame; libwebp's lossless decoder
        // keeps 32-bit pixels of its own.
        return file.size() + 3 * held;
    }
    if (format == "gif") {
        // Qt's GIF reader tells no format before it decodes into 32 bits a
        // pixel, and may keep a second picture of the same size, from which
        // it restores the background after a frame.
        return 2 * held;
    }
    // Unreported: as if 64 bits a pixel, the widest Qt decodes into.
    const int bits = decodedFormat == QImage::Format_Invalid ? 64 : QImage::toPixelFormat(decodedFormat).bitsPerPixel();
    std::uint64_t bytes = imageBytes(bits, width, height);
    // 32-bit pixels become the held form in place; others into a new image.
    if (bits != 32) bytes += held;
    if (format == "jpeg") bytes += jpegCoefficientBytes(file, width, height);
    if (format == "tiff") {
        // libtiff reads a strip or tile of the file whole and may decode it
        // whole, every sample of it, before Qt copies its rows: a strip can
        // be the whole picture, and a pixel hundreds of samples.
        if (!tiff) return std::numeric_limits<std::uint64_t>::max();
        bytes = plus(bytes, plus(file.size(), tiffDecodedChunkBytes(*tiff)));
    }
    return bytes;
}

// libtiff hands an RGB picture with unassociated alpha multiplied by its
// alpha, which loses the colour stored under a transparent pixel. Marked as
// an unspecified extra sample, its alpha comes as stored, and Qt's reader
// takes it as it takes unassociated alpha.
void showStoredAlpha(const TiffLayout& tiff, FileDevice& device) {
    constexpr std::uint64_t kPhotometricRgb = 2;
    constexpr std::uint16_t kUnassociatedAlpha = 2;
    if (tiff.photometric != kPhotometricRgb || tiff.firstExtraSample != kUnassociatedAlpha) return;
    // 0, unspecified, in either byte order.
    for (const std::int64_t at : tiff.firstExtraSampleAt) device.replaceBytes(at, QByteArray(2, '\0'));
}

// Premultiplied colours made straight. A fully transparent pixel keeps the
// colour stored for it, as in a picture stored straight; Qt's conversion
// would make it black.
QImage straightened(QImage decoded) {
    if (decoded.format() == QImage::Format_ARGB32_Premultiplied) {
        for (int y = 0; y < decoded.height(); ++y) {
            auto* const row = reinterpret_cast<QRgb*>(decoded.scanLine(y));
            for (int x = 0; x < decoded.width(); ++x) {
                if (qAlpha(row[x]) != 0) row[x] = qUnpremultiply(row[x]);
            }
        }
        decoded.reinterpretAsFormat(QImage::Format_ARGB32);
        return decoded;
    }
    if (decoded.format() == QImage::Format_RGBA64_Premultiplied) {
        QImage straight = decoded.convertToFormat(kHeldFormat);
        if (straight.isNull()) return {};
        for (int y = 0; y < decoded.height(); ++y) {
            const auto* const stored = reinterpret_cast<const QRgba64*>(decoded.constScanLine(y));
            auto* const row = reinterpret_cast<QRgb*>(straight.scanLine(y));
            for (int x = 0; x < decoded.width(); ++x) {
                if (stored[x].alpha() == 0) row[x] = stored[x].toArgb32();
            }
        }
        return straight;
    }
    return decoded;
}

QImage heldForm(QImage decoded) {
    decoded = straightened(std::move(decoded));
    // In place where the layout allows it, so a large picture is not held
    // twice. When memory runs out Qt leaves a null image.
    decoded.convertTo(kHeldFormat);
    if (decoded.format() != kHeldFormat) return {};
    return decoded;
}

// Formats whose reader decodes a clip rectangle with exactly the pixels of
// the whole decode. Qt's JPEG reader decodes rows from the top down to the
// rectangle's last and keeps only its columns, so each pixel goes through the
// same decoding as in the whole picture.
bool decodesRegionsExactly(const QByteArray& format) { return format == "jpeg"; }

// The rectangle decoded to hold the given one. Where nothing is sampled, the
// smallest read that still runs the decoder over the file: one pixel.
QRect readForHeld(const QRect& held) { return held.isEmpty() ? QRect(0, 0, 1, 1) : held; }

// A read of only the pixels that a conversion samples. Where it reads only a
// rectangle, decode tells the whole picture's size and the rectangle to hold,
// which is empty when nothing is sampled; both stay empty where it reads the
// whole picture.
struct PartialRead {
    ConversionOptions sampledBy;
    QSize whole;
    QRect held;
};

// What a reader will decode: the picture's size and the format the reader
// reports it decodes into (Invalid where it tells none).
struct DecodePlan {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
};

// Held pixels alone must fit, before the headers are asked for more; once
// decoded, the held form and its pyramid.
bool heldWithinBudget(std::uint64_t width, std::uint64_t height, bool withPyramid, std::uint64_t budget) {
    if (width * height > budget / kHeldBytesPerPixel) return false;
    return !withPyramid || width * height * kHeldBytesPerPixel + pyramidBytes(width, height) <= budget;
}

// Qt's readers refuse a picture larger than their own limit, which is set
// for the whole process; Varnel's budget holds instead, for files and for
// the clipboard alike.
void allowDecodingWithinBudget(std::uint64_t budget) {
    QImageReader::setAllocationLimit(static_cast<int>(std::max<std::uint64_t>(budget >> 20, 1)));
}

// The checks made before any pixel is decoded, so that a header claiming a
// huge picture fails at once; nothing for a picture that must be refused.
std::optional<DecodePlan> planWithinBudget(QImageReader& reader, const QByteArray& format, FileStream& file,
                                           const std::optional<TiffLayout>& tiff, std::uint64_t budget,
                                           bool withPyramid, const std::stop_token& stop, PictureRefusal& refusal) {
    // A BMP stored top row first reports a negative height.
    const QSize declared = reader.size();
    // The checks below read the file itself, not through the device.
    if (stop.stop_requested()) return std::nullopt;
    std::int64_t width = declared.width();
    std::int64_t height = std::abs(std::int64_t{declared.height()});
    if (format == "gif") {
        // The reader tells the first frame's size but decodes into the
        // screen's, where that is larger.
        const auto screen = gifScreenSize(file);
        if (!screen) return std::nullopt;
        width = std::max<std::int64_t>(width, screen->first);
        height = std::max<std::int64_t>(height, screen->second);
    }
    if (width <= 0 || height <= 0) return std::nullopt;
    if (!heldWithinBudget(width, height, withPyramid, budget)) {
        refusal.kind = PictureRefusal::Kind::TooLarge;
        return std::nullopt;
    }
    const QImage::Format decodedFormat = reader.imageFormat();
    if (stop.stop_requested()) return std::nullopt;
    if (peakBytes(format, decodedFormat, width, height, file, tiff) > budget) {
        refusal.kind = PictureRefusal::Kind::TooLarge;
        return std::nullopt;
    }
    if (format == "bmp" && !bitmapRowsFitInFile(file)) return std::nullopt;
    return DecodePlan{QSize(static_cast<int>(width), static_cast<int>(height)), decodedFormat};
}

// Narrows a decode to the rectangle that a conversion samples, where the
// format decodes it exactly and the file allows it; the plan's size becomes
// the rectangle's. Every check was made on the whole picture before, as a
// whole load makes them.
void narrowToSampled(QImageReader& reader, const QByteArray& format, FileStream& file, PartialRead& partial,
                     DecodePlan& plan) {
    if (!decodesRegionsExactly(format)) return;
    const PictureRect sampled = sampledRegion(plan.size.width(), plan.size.height(), partial.sampledBy);
    const QRect held(sampled.x, sampled.y, sampled.width, sampled.height);
    const QRect read = readForHeld(held);
    // A file that a whole decode would refuse is refused here too: where the
    // read ends above the last row, the rest of the file must hold nothing
    // that fails a decode; else it is read whole.
    if (read.bottom() != plan.size.height() - 1 && !jpegRestCannotFail(file)) return;
    partial.whole = plan.size;
    partial.held = held;
    reader.setClipRect(read);
    plan.size = read.size();
}

// Reads the planned picture; a null image where the read fails.
QImage readPlanned(QImageReader& reader, const DecodePlan& plan) {
    QImage decoded;
    if (plan.format != QImage::Format_Invalid) {
        // Whatever a reader leaves unset - the rows a run-length BMP skips,
        // the rest of a picture cut short - stays cleared, so the same file
        // always gives the same doodle. Qt's readers decode into the image
        // given when its size and format are those they would choose.
        decoded = QImage(plan.size, plan.format);
        if (decoded.isNull()) return {};
        decoded.fill(0);
    }
    if (!reader.read(&decoded) || decoded.isNull()) return {};
    return decoded;
}

// A picture read whole is held with its pyramid, unless only the nearest
// pixels are ever sampled from it.
enum class Pyramid { Made, NotMade };

QImage decode(const std::filesystem::path& path, PictureRefusal& refusal, Pyramid pyramid,
              PartialRead* partial = nullptr, const std::stop_token& stop = {},
              const FileOpener& openFile = openExistingFile) {
    // Opened the way saves are, without blocking and only as a regular file,
    // so a FIFO, a device or a folder is refused at once; every check and
    // the decoding read this one open file. A picture is only read, so
    // others may read it at the same time.
    const std::unique_ptr<FileStream> file = openFile(path, FileAccess::SharedRead);
    if (!file) return {};
    FileDevice device(*file, stop);

    QImage decoded;
    {
        QImageReader reader(&device);
        reader.setAutoTransform(false);
        const std::uint64_t budget = memoryBudget;
        allowDecodingWithinBudget(budget);
        const QByteArray format = reader.format();
        if (!isAcceptedFormat(format)) return {};

        std::optional<TiffLayout> tiff;
        if (format == "tiff") tiff = readTiffLayout(*file);
        if (tiff) showStoredAlpha(*tiff, device);
        // A picture read in part gets no pyramid.
        const bool partialRead = partial != nullptr && decodesRegionsExactly(format);
        const bool withPyramid = pyramid == Pyramid::Made && !partialRead;
        std::optional<DecodePlan> plan =
            planWithinBudget(reader, format, *file, tiff, budget, withPyramid, stop, refusal);
        if (!plan) return {};
        if (partial != nullptr) narrowToSampled(reader, format, *file, *partial, *plan);
        decoded = readPlanned(reader, *plan);
        if (decoded.isNull()) return {};
    }
    // A reader whose reads failed may still give a picture, made up where
    // the file was not read.
    if (stop.stop_requested()) return {};
    // The reader is gone and with it the decoder's share of the pixels, so
    // the conversion can work in place.
    return heldForm(std::move(decoded));
}

// decode, with what the failures it raises mean to a load: no picture, and
// for a file that cannot be opened or read, why; where the decoder failed
// and said why, that.
QImage decodeOrNothing(const std::filesystem::path& path, std::optional<FileError>& fileError, PictureRefusal& refusal,
                       Pyramid pyramid, PartialRead* partial = nullptr, const std::stop_token& stop = {},
                       const FileOpener& openFile = openExistingFileOrThrow) {
    fileError.reset();
    refusal = {};
    const DecoderMessages messages;
    try {
        QImage decoded = decode(path, refusal, pyramid, partial, stop, openFile);
        if (decoded.isNull() && refusal.kind == PictureRefusal::Kind::Unexplained && !messages.firstError().empty()) {
            refusal = {PictureRefusal::Kind::DecoderError, messages.firstError()};
        }
        return decoded;
    } catch (const std::bad_alloc&) {
        // Qt's containers report exhausted memory this way: a picture that
        // cannot be held is a picture that cannot be opened.
    } catch (const FileError& error) {
        // A file that cannot be opened, or a header that cannot be read.
        fileError = error;
    }
    return {};
}

}  // namespace

void Picture::lowerMemoryBudget(std::uint64_t bytes) { memoryBudget = std::min<std::uint64_t>(bytes, kMemoryBudget); }

Picture::Picture(QImage decoded) {
    if (!heldWithinBudget(decoded.width(), decoded.height(), true, memoryBudget)) {
        m_refusal.kind = PictureRefusal::Kind::TooLarge;
        return;
    }
    try {
        holdWhole(heldForm(std::move(decoded)));
    } catch (const std::bad_alloc&) {
        holdWhole({});  // no memory for the pyramid: null, as for the held form
    }
}

Picture Picture::pasted(const QMimeData& data) {
    allowDecodingWithinBudget(memoryBudget);
    QImage image;
    PictureRefusal refusal{PictureRefusal::Kind::Unreadable, {}};
    {
        const DecoderMessages messages;
        image = qvariant_cast<QImage>(data.imageData());
        if (!messages.firstError().empty()) refusal = {PictureRefusal::Kind::DecoderError, messages.firstError()};
    }
    if (image.isNull()) {
        Picture refused;
        refused.m_refusal = refusal;
        return refused;
    }
    return Picture(std::move(image));
}

void Picture::holdWhole(QImage pixels) {
    m_pyramid.reset();
    m_pixels = std::move(pixels);
    m_size = m_pixels.size();
    m_origin = {};
    if (!isNull()) m_pyramid = std::make_shared<const PicturePyramid>(view());
}

bool Picture::load(const std::filesystem::path& path, std::stop_token stop, const FileOpener& openFile) {
    // The old picture goes before the new one is decoded.
    holdWhole({});
    try {
        holdWhole(decodeOrNothing(path, m_fileError, m_refusal, Pyramid::Made, nullptr, stop, openFile));
    } catch (const std::bad_alloc&) {
        holdWhole({});
    }
    // Stopped while the pyramid was made: nothing, as for a stopped decode.
    if (stop.stop_requested()) holdWhole({});
    return !isNull();
}

bool Picture::loadForConversion(const std::filesystem::path& path, const ConversionOptions& options,
                                const MethodOptions& method) {
    if (method.needsWholePicture()) return load(path);
    PartialRead partial{options, {}, {}};
    m_pyramid.reset();
    m_pixels = QImage();
    m_pixels = decodeOrNothing(path, m_fileError, m_refusal, Pyramid::NotMade, &partial);
    m_origin = {};
    if (partial.whole.isEmpty()) {  // decoded whole
        m_size = m_pixels.size();
        return !isNull();
    }
    // Anything but the rectangle asked for would let the rule read past the
    // held rows; a failed decode leaves nothing.
    if (m_pixels.size() != readForHeld(partial.held).size()) {
        m_pixels = QImage();
        return false;
    }
    // Nothing sampled leaves nothing held.
    if (partial.held.isEmpty()) m_pixels = QImage();
    m_size = partial.whole;
    m_origin = partial.held.topLeft();
    return true;
}

std::string pictureRefusalText(const Picture& picture) {
    if (picture.fileError()) return describeFileError(*picture.fileError());
    const std::string budgetMegabytes = std::to_string(memoryBudget >> 20);
    switch (picture.refusal().kind) {
        case PictureRefusal::Kind::Unexplained: return {};
        case PictureRefusal::Kind::TooLarge: return withArguments(translated(kPictureTooLarge), {budgetMegabytes});
        case PictureRefusal::Kind::Unreadable: return withArguments(translated(kPictureUnreadable), {budgetMegabytes});
        case PictureRefusal::Kind::DecoderError:
            return withArguments(translated(kPictureDecoderError), {picture.refusal().decoderError});
    }
    return {};
}

PictureView Picture::view() const {
    return {m_size.width(), m_size.height(), m_pixels.constBits(), m_pixels.bytesPerLine(), m_origin.x(), m_origin.y()};
}

}  // namespace varnel
