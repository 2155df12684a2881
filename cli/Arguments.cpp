/*
 * Turns command-line arguments into QString without losing bytes that are not UTF-8, and turns
 * them back into file paths. argumentFromBytes walks the bytes with sequenceLength: it copies each
 * valid sequence as text and turns each stray byte into kEscapeBase plus that byte. On systems
 * other than Windows, pathFromArgument reverses this: it writes ordinary code units back as UTF-8
 * with appendUtf8 and turns escapes back into their single bytes. On Windows the path comes from
 * the text itself through pathFromQString.
 */
#include "Arguments.hpp"

#include <string>

#ifdef _WIN32
#include "QtPath.hpp"
#endif

namespace varnel::cli {

namespace {

// Escapes run from U+DC80 to U+DCFF. A byte below 0x80 is always a valid one-byte sequence, so it
// never needs an escape.
constexpr char16_t kEscapeBase = 0xDC00;  // + the byte, 0x80 to 0xFF

// The length of the valid UTF-8 sequence at the start of bytes, 0 when there
// is none: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t sequenceLength(std::string_view bytes) {
    const auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 fall outside every range because they could only start overlong two-byte
    // forms, and 0xF5 and above would go past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 the second byte must be at least A0, or the value would fit in two bytes. After
        // ED it must be at most 9F, which keeps out U+D800 to U+DFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would pass
        // U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size test comes first, so a sequence cut short at the end is refused rather than read
    // past: E2 82 alone needs three bytes but has two, giving 0.
    if (bytes.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    }
    return length;
}

#ifndef _WIN32
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
#endif

}  // namespace

QString argumentFromBytes(std::string_view bytes) {
    QString argument;
    while (!bytes.empty()) {
        const std::size_t length = sequenceLength(bytes);
        if (length == 0) {
            // For example, 0xFF can never lead a sequence, so it becomes U+DCFF and the loop moves
            // on by one byte.
            argument += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[0])));
            bytes.remove_prefix(1);
        } else {
            argument += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(length));
            bytes.remove_prefix(length);
        }
    }
    return argument;
}

QStringList argumentsFromBytes(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << argumentFromBytes(argv[i]);
    return arguments;
}

std::filesystem::path pathFromArgument(const QString& argument) {
#ifdef _WIN32
    return pathFromQString(argument);
#else
    std::string bytes;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const char16_t unit = argument[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < argument.size() && argument[i + 1].isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, argument[++i].unicode()));
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return std::filesystem::path(bytes);
#endif
}

}  // namespace varnel::cli
