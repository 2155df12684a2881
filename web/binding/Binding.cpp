// What the web page calls in the core. Plain C functions over the module's
// memory: the page's JavaScript (web/site/js/core.js) copies bytes in and
// out, and every decision about a save, a picture or a BMP is made here, by
// the same core as the window's and varnel-cli's.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "BindingBytes.hpp"
#include "convert/ConversionMethod.hpp"
#include "convert/ConversionRule.hpp"
#include "convert/PictureFit.hpp"
#include "doodle/Doodle.hpp"
#include "export/BitmapFile.hpp"
#include "format/PictureSignature.hpp"
#include "platform/MemoryFile.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveWrite.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::web {

namespace {

// The page names the game pairs by these numbers, in the order of kSaveLayouts.
int pairNumber(GamePair pair) { return pair == GamePair::BlackWhite ? 1 : 0; }
GamePair pairOfNumber(int number) { return number == 1 ? GamePair::BlackWhite : GamePair::BlackWhite2; }

Doodle doodleOf(const std::uint8_t* pixels) {
    Doodle doodle;
    std::memcpy(doodle.pixels.data(), pixels, doodle.pixels.size());
    return doodle;
}

// The text that goes with the last answer of a save write, UTF-8.
std::string& messageText() {
    static std::string text;
    return text;
}

// A picture decoded by the browser, held as the core reads pictures: 32-bit
// 0xAARRGGBB words (QImage::Format_ARGB32 on a little-endian machine).
struct WebPicture {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    // Made on the first conversion that samples areas, then kept for the
    // picture's life, so that a redraw reads a few values a doodle pixel.
    std::unique_ptr<PicturePyramid> pyramid;

    PictureView view() const {
        return PictureView{width, height, pixels.data(), std::ptrdiff_t{width} * 4, 0, 0};
    }
    const PicturePyramid& pyramidOf() {
        if (!pyramid) pyramid = std::make_unique<PicturePyramid>(view());
        return *pyramid;
    }
};

ConversionMethod methodOfNumber(int number) { return kConversionMethods.at(static_cast<std::size_t>(number)); }

// The most a picture may hold, as on the desktop: 4 bytes a pixel, 1 GiB.
constexpr std::uint64_t kPictureMemoryBudget = std::uint64_t{1} << 30;

ConversionOptions optionsOf(int low, int high, int offsetX, int offsetY, float scale) {
    return ConversionOptions{low, high, offsetX, offsetY, scale};
}

}  // namespace

}  // namespace varnel::web

using namespace varnel;
using namespace varnel::web;

extern "C" {

// The save's doodle into doodleOut (12288 bytes, column by column), and the
// game pairs whose checks the save passes, as bits: 1 for 黑2/白2, 2 for 黑/白.
// -1, with doodleOut untouched, when the core fails (out of memory).
EMSCRIPTEN_KEEPALIVE int varnelReadSave(const std::uint8_t* save, std::size_t size, std::uint8_t* doodleOut) {
    try {
        std::vector<std::uint8_t> bytes(save, save + size);
        MemoryFile file(bytes);
        Doodle doodle;
        readDoodleFromSave(file, doodle);
        int pairs = 0;
        for (const GamePair pair : pairsOfSave(file)) pairs |= 1 << pairNumber(pair);
        std::memcpy(doodleOut, doodle.pixels.data(), doodle.pixels.size());
        return pairs;
    } catch (const std::exception&) {
        return -1;
    }
}

// Writes the doodle into the save for the selected pair, as the window does:
// the core checks the save and refuses what may not take the doodle. No
// backup is made: the file the user opened stays as it was. Gives the
// check's answer (SaveCheck: 0 written, 1 another pair's save, 2 too short,
// 3 table invalid, 4 both copies damaged; -1 a failure), with the message for
// the user in varnelMessage() - once written, with a line for each copy that
// was damaged before - and, once written, the new save in *written.
EMSCRIPTEN_KEEPALIVE int varnelWriteSave(const std::uint8_t* save, std::size_t size, const std::uint8_t* doodle,
                                         int pair, Bytes** written) {
    *written = nullptr;
    try {
        std::vector<std::uint8_t> bytes(save, save + size);
        SaveWriteRequest request;
        request.save = "save";
        request.doodle = doodleOf(doodle);
        request.pair = pairOfNumber(pair);
        request.openFile = [&bytes](const std::filesystem::path& path, FileAccess) {
            return std::make_unique<MemoryFile>(bytes, path);
        };
        SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
        outcome.file.reset();
        switch (outcome.result) {
        case SaveWriteOutcome::Result::Written:
            messageText() = std::string(kWriteDone);
            for (const std::uint32_t copy : outcome.damagedCopies()) {
                messageText() += "\n" + damagedBeforeWriteText(outcome.pair, copy, outcome.before[copy]);
            }
            *written = newBytes(std::move(bytes));
            return static_cast<int>(SaveCheck::Ok);
        case SaveWriteOutcome::Result::Refused:
            messageText() = refusalText(outcome.refusal, outcome.pair, "请在窗口左侧选择对应的游戏后再试。");
            return static_cast<int>(outcome.refusal);
        default:
            // Bytes in memory do not fail to open, read or write.
            messageText() = outcome.error ? describeFileError(*outcome.error) : std::string(kCannotOpenFile);
            return -1;
        }
    } catch (const std::exception& error) {
        messageText() = error.what();
        return -1;
    }
}

EMSCRIPTEN_KEEPALIVE const char* varnelMessage() { return messageText().c_str(); }

EMSCRIPTEN_KEEPALIVE const std::uint8_t* varnelBytesData(const Bytes* bytes) { return bytes->data.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t varnelBytesSize(const Bytes* bytes) { return bytes->data.size(); }
EMSCRIPTEN_KEEPALIVE void varnelBytesFree(Bytes* bytes) { delete bytes; }

// The doodle as the window's export stores it: a 24-bit BMP file.
EMSCRIPTEN_KEEPALIVE Bytes* varnelEncodeBmp(const std::uint8_t* doodle) {
    return newBytes(encodeBitmapFile(doodleBitmap(doodleOf(doodle))));
}

// The picture format a file's first bytes announce, as the window tells a
// picture from a save: its name ("TIFF"), or an empty text for any other file.
EMSCRIPTEN_KEEPALIVE const char* varnelPictureFormat(const std::uint8_t* start, std::size_t size) {
    const auto format = pictureFormatOf(std::span(start, size));
    return format ? pictureFormatName(*format).data() : "";
}
EMSCRIPTEN_KEEPALIVE std::size_t varnelPictureSignatureSize() { return kPictureSignatureSize; }

// A picture of width x height pixels, to be filled by the page with the
// browser's straight RGBA bytes at varnelPicturePixels() and then handed over
// with varnelPictureReady(). Null when the picture is larger than a load may
// hold or does not fit in memory.
EMSCRIPTEN_KEEPALIVE WebPicture* varnelPictureCreate(int width, int height) {
    if (width < 1 || height < 1) return nullptr;
    const std::uint64_t size = std::uint64_t(width) * std::uint64_t(height) * 4;
    if (size > kPictureMemoryBudget) return nullptr;
    try {
        return new WebPicture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(size)), nullptr};
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* varnelPicturePixels(WebPicture* picture) { return picture->pixels.data(); }

// RGBA bytes become the core's 0xAARRGGBB words, which in this little-endian
// memory are the bytes B, G, R, A: red and blue change places.
EMSCRIPTEN_KEEPALIVE void varnelPictureReady(WebPicture* picture) {
    std::uint8_t* bytes = picture->pixels.data();
    for (std::size_t i = 0; i < picture->pixels.size(); i += 4) std::swap(bytes[i], bytes[i + 2]);
}

EMSCRIPTEN_KEEPALIVE void varnelPictureFree(WebPicture* picture) { delete picture; }

// The conversion rule over the whole doodle, into doodleOut.
EMSCRIPTEN_KEEPALIVE void varnelConvert(const WebPicture* picture, int low, int high, int offsetX, int offsetY,
                                        float scale, std::uint8_t* doodleOut) {
    Doodle doodle;
    convertImageToDoodle(picture->view(), optionsOf(low, high, offsetX, offsetY, scale), doodle);
    std::memcpy(doodleOut, doodle.pixels.data(), doodle.pixels.size());
}

// The conversion with a method, by its number in kConversionMethods;
// resampling -1 for the method's own, 0 nearest, 1 area; the tone controls.
EMSCRIPTEN_KEEPALIVE void varnelConvertWith(WebPicture* picture, int low, int high, int offsetX, int offsetY,
                                            float scale, int method, int resampling, double gamma, int contrast,
                                            int invert, std::uint8_t* doodleOut) {
    MethodOptions options;
    options.method = methodOfNumber(method);
    if (resampling >= 0) options.resampling = resampling == 1 ? Resampling::Area : Resampling::Nearest;
    options.tone = ToneOptions{gamma, contrast, invert != 0};
    const PicturePyramid* pyramid = options.needsWholePicture() ? &picture->pyramidOf() : nullptr;
    Doodle doodle;
    convertPicture(picture->view(), pyramid, optionsOf(low, high, offsetX, offsetY, scale), options, doodle);
    std::memcpy(doodleOut, doodle.pixels.data(), doodle.pixels.size());
}

// The methods, by their numbers: how many, each one's name ("thresholds",
// "floyd-steinberg", ...), what the preview draws for it while the user
// drags, whether it samples areas (1) or the nearest pixel (0) unless told
// otherwise, and the thresholds it starts from (into rangeOut[0..1]).
EMSCRIPTEN_KEEPALIVE int varnelMethodCount() { return static_cast<int>(kConversionMethods.size()); }
EMSCRIPTEN_KEEPALIVE const char* varnelMethodName(int method) { return methodName(methodOfNumber(method)).data(); }
EMSCRIPTEN_KEEPALIVE int varnelPreviewMethod(int method) {
    const ConversionMethod shown = previewMethod(methodOfNumber(method));
    for (std::size_t i = 0; i < kConversionMethods.size(); ++i) {
        if (kConversionMethods[i] == shown) return static_cast<int>(i);
    }
    return method;
}
EMSCRIPTEN_KEEPALIVE int varnelDefaultResampling(int method) {
    return defaultResampling(methodOfNumber(method)) == Resampling::Area ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void varnelDefaultThresholds(int method, std::int32_t* rangeOut) {
    const ThresholdRange range = defaultThresholds(methodOfNumber(method));
    rangeOut[0] = range.low;
    rangeOut[1] = range.high;
}

EMSCRIPTEN_KEEPALIVE float varnelScaleOfZoomPosition(int position) { return scaleOfZoomPosition(position); }
EMSCRIPTEN_KEEPALIVE int varnelZoomPositionNearest(float scale) { return zoomPositionNearest(scale); }

// The options that fit the whole picture, centred, for the method by its
// number: offsets into offsetsOut[0..1], the scale into *scaleOut.
EMSCRIPTEN_KEEPALIVE void varnelFit(int width, int height, int method, std::int32_t* offsetsOut, float* scaleOut) {
    const ConversionOptions fitted = fitOptions(ConversionOptions{}, width, height, methodOfNumber(method));
    offsetsOut[0] = fitted.offsetX;
    offsetsOut[1] = fitted.offsetY;
    *scaleOut = fitted.scale;
}

}  // extern "C"
