#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "DecoderMessages.hpp"

// The two calls of libtiff, the library Qt's TIFF reader decodes with, that
// set where its messages go; declared here, as they have been since libtiff 3,
// so that building needs no headers of it.
extern "C" {
using TIFFErrorHandler = void (*)(const char* module, const char* format, va_list arguments);
TIFFErrorHandler TIFFSetErrorHandler(TIFFErrorHandler handler);
TIFFErrorHandler TIFFSetWarningHandler(TIFFErrorHandler handler);
}

namespace varnel {

namespace {

void keepError(const char*, const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    DecoderMessages::reportError(text);
}

void dropWarning(const char*, const char*, va_list) {}

}  // namespace

void takeDecoderMessages() {
    static std::once_flag taken;
    std::call_once(taken, [] {
        TIFFSetErrorHandler(keepError);
        TIFFSetWarningHandler(dropWarning);
    });
}

}  // namespace varnel
