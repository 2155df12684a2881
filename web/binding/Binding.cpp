// What the web page calls in the core. Plain C functions over the module's
// memory: the page's JavaScript (web/site/js/core.js) copies bytes in and
// out, and every decision about a save, a picture or a BMP is made here, by
// the same core as the window's and varnel-cli's.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "BindingBytes.hpp"
#include "PageTexts.hpp"
#include "convert/ConversionChoices.hpp"
#include "doodle/Doodle.hpp"
#include "export/BitmapFile.hpp"
#include "format/PictureSignature.hpp"
#include "platform/MemoryFile.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveRead.hpp"
#include "save/SaveWrite.hpp"
#include "save/SaveWriteTexts.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::web {

namespace {

// The page names the games by these numbers, their places in kAllGames.
int pairNumber(GamePair pair) {
    return static_cast<int>(std::find(kAllGames.begin(), kAllGames.end(), pair) - kAllGames.begin());
}
GamePair pairOfNumber(int number) { return kAllGames.at(static_cast<std::size_t>(number)); }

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

// The core's texts in the page's language: each Chinese text's translation.
std::unordered_map<std::string_view, std::string>& pageTranslations() {
    static std::unordered_map<std::string_view, std::string> translations;
    return translations;
}

std::string translatedForPage(std::string_view text) {
    const auto& translations = pageTranslations();
    const auto found = translations.find(text);
    return found != translations.end() ? found->second : std::string(text);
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

    PictureView view() const { return PictureView{width, height, pixels.data(), std::ptrdiff_t{width} * 4, 0, 0}; }
    const PicturePyramid& pyramidOf() {
        if (!pyramid) pyramid = std::make_unique<PicturePyramid>(view());
        return *pyramid;
    }
};

ConversionMethod methodOfNumber(int number) { return kConversionMethods.at(static_cast<std::size_t>(number)); }
int numberOfMethod(ConversionMethod method) {
    return static_cast<int>(std::find(kConversionMethods.begin(), kConversionMethods.end(), method) -
                            kConversionMethods.begin());
}

// The most a picture may hold, as on the desktop: 4 bytes a pixel, 1 GiB.
constexpr std::uint64_t kPictureMemoryBudget = std::uint64_t{1} << 30;

}  // namespace

}  // namespace varnel::web

using namespace varnel;
using namespace varnel::web;

extern "C" {

// The doodle the save shows into doodleOut (12288 bytes, column by column),
// and the games the file is a save of, as bits, 1 << the game's number: 1
// for 黑2/白2, 2 for 黑/白, 4 for 钻石/珍珠, 8 for 白金, 16 for 心金/魂银. What
// the window says of the file is in varnelMessage(): the save's game, or that
// it is a save of none. -1, with doodleOut untouched, when the core fails
// (out of memory).
EMSCRIPTEN_KEEPALIVE int varnelReadSave(const std::uint8_t* save, std::size_t size, std::uint8_t* doodleOut) {
    try {
        std::vector<std::uint8_t> bytes(save, save + size);
        MemoryFile file(bytes);
        const SaveRead read = readSave(file);
        int games = 0;
        for (const GamePair game : read.games) games |= 1 << pairNumber(game);
        messageText() = read.games.empty()
                            ? translated(kNotASaveShown)
                            : withArguments(translated(kGameOfSave), {translated(gameName(read.games.front()))});
        std::memcpy(doodleOut, read.doodle.pixels.data(), read.doodle.pixels.size());
        return games;
    } catch (const std::exception&) {
        return -1;
    }
}

// Writes the doodle into the save for the selected pair, as the window does:
// the core checks the save and refuses what may not take the doodle; a save
// of one of the earlier games is written as its own game. No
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
        request.earlierGameFromSave = true;
        request.openFile = [&bytes](const std::filesystem::path& path, FileAccess) {
            return std::make_unique<MemoryFile>(bytes, path);
        };
        SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
        outcome.file.reset();
        messageText() = writeOutcomeText(outcome, translated(kChooseThePair)).joined();
        switch (outcome.result) {
            case SaveWriteOutcome::Result::Written:
                *written = newBytes(std::move(bytes));
                return static_cast<int>(SaveCheck::Ok);
            case SaveWriteOutcome::Result::Refused: return static_cast<int>(outcome.refusal);
            default:
                // Bytes in memory do not fail to open, read or write.
                return -1;
        }
    } catch (const std::exception& error) {
        messageText() = error.what();
        return -1;
    }
}

// The core speaks the page's language from now on: pairs holds size bytes,
// each Chinese text of the core followed by its translation, each ended by
// a zero byte (the page's catalogue, made from the programs' own).
EMSCRIPTEN_KEEPALIVE void varnelUseTranslations(const char* pairs, std::size_t size) {
    static std::vector<char> kept;
    kept.assign(pairs, pairs + size);
    auto& translations = pageTranslations();
    translations.clear();
    for (std::size_t at = 0; at < kept.size();) {
        const std::string_view chinese(kept.data() + at);
        at += chinese.size() + 1;
        if (at >= kept.size()) break;
        const std::string_view translation(kept.data() + at);
        at += translation.size() + 1;
        translations[chinese] = std::string(translation);
    }
    installTextTranslator(translatedForPage);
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

// The methods, by their numbers in kConversionMethods: how many, each one's
// name ("thresholds", "floyd-steinberg", ...) and its label.
EMSCRIPTEN_KEEPALIVE int varnelMethodCount() { return static_cast<int>(kConversionMethods.size()); }
EMSCRIPTEN_KEEPALIVE const char* varnelMethodName(int method) { return methodName(methodOfNumber(method)).data(); }
// The method as the user reads it, in the page's language, until the next call.
EMSCRIPTEN_KEEPALIVE const char* varnelMethodLabel(int method) {
    static std::string label;
    label = translated(methodLabel(methodOfNumber(method)));
    return label.c_str();
}

// The options dialog's controls: the least and the most position of the
// thresholds', the zoom's, the gamma's and the contrast's, into rangesOut[0..7].
EMSCRIPTEN_KEEPALIVE void varnelControlRanges(std::int32_t* rangesOut) {
    for (const ControlRange& range : {kThresholdRange, kZoomRange, kGammaRange, kContrastRange}) {
        *rangesOut++ = range.minimum;
        *rangesOut++ = range.maximum;
    }
}

// The conversion options as the options dialog edits them: made, changed
// as the user changes a control, read back, and freed.
EMSCRIPTEN_KEEPALIVE ConversionChoices* varnelChoicesCreate() { return new ConversionChoices(); }
EMSCRIPTEN_KEEPALIVE void varnelChoicesFree(ConversionChoices* choices) { delete choices; }
EMSCRIPTEN_KEEPALIVE void varnelChoicesSetThresholdLow(ConversionChoices* c, int position) {
    c->setThresholdLow(position);
}
EMSCRIPTEN_KEEPALIVE void varnelChoicesSetThresholdHigh(ConversionChoices* c, int position) {
    c->setThresholdHigh(position);
}
EMSCRIPTEN_KEEPALIVE void varnelChoicesSetZoomPosition(ConversionChoices* c, int position) {
    c->setZoomPosition(position);
}
EMSCRIPTEN_KEEPALIVE void varnelChoicesResetZoom(ConversionChoices* c) { c->resetZoom(); }
EMSCRIPTEN_KEEPALIVE void varnelChoicesResetOffset(ConversionChoices* c) { c->resetOffset(); }
EMSCRIPTEN_KEEPALIVE void varnelChoicesMoveBy(ConversionChoices* c, int dx, int dy) { c->moveBy(dx, dy); }
EMSCRIPTEN_KEEPALIVE void varnelChoicesFit(ConversionChoices* c, int width, int height) { c->fit(width, height); }
EMSCRIPTEN_KEEPALIVE void varnelChoicesBeginPinch(ConversionChoices* c) { c->beginPinch(); }
EMSCRIPTEN_KEEPALIVE void varnelChoicesPinchTo(ConversionChoices* c, double factor, double fromX, double fromY,
                                               double toX, double toY) {
    c->pinchTo(factor, fromX, fromY, toX, toY);
}
EMSCRIPTEN_KEEPALIVE void varnelChoicesSetMethod(ConversionChoices* c, int method) {
    c->setMethod(methodOfNumber(method));
}
EMSCRIPTEN_KEEPALIVE void varnelChoicesSetAreaSampling(ConversionChoices* c, int area) {
    c->setAreaSampling(area != 0);
}
EMSCRIPTEN_KEEPALIVE void varnelChoicesSetGammaPosition(ConversionChoices* c, int position) {
    c->setGammaPosition(position);
}
EMSCRIPTEN_KEEPALIVE void varnelChoicesSetContrast(ConversionChoices* c, int contrast) { c->setContrast(contrast); }
EMSCRIPTEN_KEEPALIVE void varnelChoicesSetInvert(ConversionChoices* c, int invert) { c->setInvert(invert != 0); }

// The choices as the controls show them, into stateOut[0..9]: low and high
// threshold, offsets x and y, zoom position, method number, area sampling
// (1) or not (0), gamma position, contrast, invert (1) or not (0); and the
// scale into *scaleOut.
EMSCRIPTEN_KEEPALIVE void varnelChoicesRead(const ConversionChoices* c, std::int32_t* stateOut, float* scaleOut) {
    const ConversionOptions& options = c->options();
    const MethodOptions& method = c->method();
    const std::int32_t state[] = {options.thresholdLow,      options.thresholdHigh, options.offsetX,
                                  options.offsetY,           c->zoomPosition(),     numberOfMethod(method.method),
                                  c->samplesAreas() ? 1 : 0, c->gammaPosition(),    method.tone.contrast,
                                  method.tone.invert ? 1 : 0};
    std::memcpy(stateOut, state, sizeof state);
    *scaleOut = options.scale;
}

// The zoom's and the gamma's labels, until the next call.
EMSCRIPTEN_KEEPALIVE const char* varnelChoicesZoomLabel(const ConversionChoices* c) {
    static std::string label;
    label = c->zoomLabel();
    return label.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* varnelChoicesGammaLabel(const ConversionChoices* c) {
    static std::string label;
    label = c->gammaLabel();
    return label.c_str();
}

// The whole doodle from the picture with the choices, into doodleOut; the
// picture moved by (dragX, dragY) more while a drag goes on; moving (1)
// while the user drags or moves a control, when a slow method gives way to
// a quick one that looks much like it.
EMSCRIPTEN_KEEPALIVE void varnelConvertChoices(WebPicture* picture, const ConversionChoices* c, int dragX, int dragY,
                                               int moving, std::uint8_t* doodleOut) {
    MethodOptions method = c->method();
    if (moving != 0) method.method = previewMethod(method.method);
    const PicturePyramid* pyramid = method.needsWholePicture() ? &picture->pyramidOf() : nullptr;
    Doodle doodle;
    convertPicture(picture->view(), pyramid, c->draggedBy(dragX, dragY), method, doodle);
    std::memcpy(doodleOut, doodle.pixels.data(), doodle.pixels.size());
}

}  // extern "C"
