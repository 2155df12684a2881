#include "PixelFont.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "format/ByteOrder.hpp"

namespace varnel {

#ifdef VARNEL_PIXEL_FONT_BUILT_IN
// Made at build time by core/draw/tools/make_pixel_font.py.
extern const std::size_t kBuiltInPixelFontSize;
extern const std::uint8_t kBuiltInPixelFont[];
#endif

namespace {

using Face = PixelFont::Face;
using GlyphSet = PixelFont::GlyphSet;

// The table's faces, in this order: 8, 12 and 16 pixels.
constexpr std::size_t kFaceCount = 3;
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kFaceEntrySize = 12;
// Where each size looks for a glyph, first face first.
struct SizeFaces {
    int size;
    std::array<int, 2> faces;  // -1: none
};
constexpr SizeFaces kSizeFaces[] = {
    {8, {0, 1}},
    {12, {1, -1}},
    {16, {2, -1}},
};
static_assert(std::size(kSizeFaces) == std::size(kPixelFontSizes));

constexpr char32_t kReplacement = 0xFFFD;

std::size_t glyphBytes(int width, int height) {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 7) / 8;
}

std::size_t glyphCount(const GlyphSet& set) { return set.codes.size() / 2; }

// The place of the code point among the set's glyphs, or -1.
std::ptrdiff_t glyphIndex(const GlyphSet& set, char32_t code) {
    std::size_t low = 0;
    std::size_t high = glyphCount(set);
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const char32_t here = readU16le(set.codes, middle * 2);
        if (here == code) return static_cast<std::ptrdiff_t>(middle);
        if (here < code) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return -1;
}

// The next character of the text from `at`, which it moves past it. What is
// not UTF-8 is U+FFFD: a byte that begins no sequence, or one that begins a
// malformed or cut sequence together with the continuation bytes after it.
char32_t nextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, code = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    std::size_t end = at;
    for (int i = 0; i < more; ++i, ++end) {
        if (end >= text.size() || (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) break;
        code = (code << 6) | (static_cast<unsigned char>(text[end]) & 0x3F);
    }
    const bool whole = end - at == static_cast<std::size_t>(more);
    at = end;
    if (!whole || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacement;
    return code;
}

// Characters that take no room: controls, combining marks, and the
// invisible ones of formatting (which the fonts draw as visible boxes).
bool isLeftOut(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// How one character is written: a glyph of a face, a box, or nothing.
struct Written {
    const Face* face = nullptr;  // the box's face when set is null
    const GlyphSet* set = nullptr;
    std::size_t index = 0;
    int advance = 0;
};

Written written(std::span<const Face* const> faces, char32_t c) {
    if (c == U'\n' || c == U'\r' || c == U'\t') c = U' ';
    if (isLeftOut(c)) return {};
    for (const Face* face : faces) {
        for (const GlyphSet* set : {&face->narrow, &face->wide}) {
            const std::ptrdiff_t index = glyphIndex(*set, c);
            if (index >= 0) return {face, set, static_cast<std::size_t>(index), set->width};
        }
    }
    return {faces.front(), nullptr, 0, faces.front()->narrow.width};
}

}  // namespace

bool isPixelFontSize(int size) {
    return std::find(std::begin(kPixelFontSizes), std::end(kPixelFontSizes), size) != std::end(kPixelFontSizes);
}

PixelFont::PixelFont(std::vector<std::uint8_t> table) : m_table(std::move(table)) {
    const std::span<const std::uint8_t> bytes(m_table);
    if (bytes.size() < kHeaderSize || !std::equal(bytes.begin(), bytes.begin() + 4, "VPF1") ||
        readU16le(bytes, 4) != kFaceCount || bytes.size() < kHeaderSize + kFaceCount * kFaceEntrySize) {
        throw PixelFontError("not a pixel font table");
    }
    std::size_t at = kHeaderSize + kFaceCount * kFaceEntrySize;
    // A set's part of the table, checked to lie within it.
    const auto take = [&](std::size_t size) {
        if (size > bytes.size() - at) throw PixelFontError("pixel font table cut short");
        const std::span<const std::uint8_t> part = bytes.subspan(at, size);
        at += size;
        return part;
    };
    m_faces.resize(kFaceCount);
    std::array<std::uint32_t, kFaceCount * 2> counts{};
    for (std::size_t i = 0; i < kFaceCount; ++i) {
        const std::size_t entry = kHeaderSize + i * kFaceEntrySize;
        Face& face = m_faces[i];
        face.height = bytes[entry];
        face.ascent = bytes[entry + 1];
        face.narrow.width = bytes[entry + 2];
        face.wide.width = bytes[entry + 3];
        counts[i * 2] = readU32le(bytes, entry + 4);
        counts[i * 2 + 1] = readU32le(bytes, entry + 8);
        if (face.height == 0 || face.ascent == 0 || face.ascent > face.height || face.narrow.width == 0 ||
            face.wide.width == 0 || counts[i * 2] == 0) {
            throw PixelFontError("pixel font table with an empty face");
        }
    }
    for (std::size_t i = 0; i < kFaceCount; ++i) {
        Face& face = m_faces[i];
        face.narrow.codes = take(std::size_t{counts[i * 2]} * 2);
        face.wide.codes = take(std::size_t{counts[i * 2 + 1]} * 2);
        face.narrow.bits = take(std::size_t{counts[i * 2]} * glyphBytes(face.narrow.width, face.height));
        face.wide.bits = take(std::size_t{counts[i * 2 + 1]} * glyphBytes(face.wide.width, face.height));
        for (const GlyphSet* set : {&face.narrow, &face.wide}) {
            for (std::size_t g = 1; g < glyphCount(*set); ++g) {
                if (readU16le(set->codes, g * 2) <= readU16le(set->codes, (g - 1) * 2)) {
                    throw PixelFontError("pixel font table out of order");
                }
            }
        }
    }
    if (at != bytes.size()) throw PixelFontError("pixel font table too long");
}

DoodleMask PixelFont::render(std::string_view utf8, int size, int reach, bool bold) const {
    const auto sizeFaces = std::find_if(std::begin(kSizeFaces), std::end(kSizeFaces),
                                        [size](const SizeFaces& faces) { return faces.size == size; });
    if (sizeFaces == std::end(kSizeFaces)) throw std::invalid_argument("not a size of the pixel font");
    std::array<const Face*, 2> faceList{};
    std::size_t faceCount = 0;
    for (const int face : sizeFaces->faces) {
        if (face >= 0) faceList[faceCount++] = &m_faces[static_cast<std::size_t>(face)];
    }
    const std::span<const Face* const> faces(faceList.data(), faceCount);
    if (utf8.empty()) return {};

    // The line's height comes from the whole text, so that the part that
    // can be seen lies as it does in the whole line.
    int ascent = faces.front()->ascent;
    int descent = faces.front()->height - faces.front()->ascent;
    std::int64_t advance = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Written w = written(faces, nextCharacter(utf8, at));
        if (w.face != nullptr) {
            ascent = std::max(ascent, w.face->ascent);
            descent = std::max(descent, w.face->height - w.face->ascent);
        }
        advance += w.advance;
    }
    const int width = static_cast<int>(std::clamp<std::int64_t>(advance, 0, std::max(reach, 0)));
    const int height = ascent + descent;

    DoodleMask mask{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    const auto set = [&](int x, int y) { mask.bits[static_cast<std::size_t>(y) * width + x] = 1; };
    int left = 0;
    for (std::size_t at = 0; at < utf8.size() && left < width;) {
        const Written w = written(faces, nextCharacter(utf8, at));
        if (w.face == nullptr) continue;
        const int top = ascent - w.face->ascent;
        const int columns = std::min(w.advance, width - left);
        if (w.set == nullptr) {
            // The box: the narrow cell's width less a column, from the row
            // under the cell's top to the row over the baseline.
            const int right = w.advance - 2;
            const int bottom = top + w.face->ascent - 1;
            for (int y = top + 1; y <= bottom; ++y) {
                for (int x = 0; x < columns && x <= right; ++x) {
                    if (y == top + 1 || y == bottom || x == 0 || x == right) set(left + x, y);
                }
            }
        } else {
            const std::size_t base = w.index * glyphBytes(w.set->width, w.face->height);
            for (int y = 0; y < w.face->height; ++y) {
                for (int x = 0; x < columns; ++x) {
                    const std::size_t bit = static_cast<std::size_t>(y) * w.set->width + x;
                    if ((w.set->bits[base + bit / 8] >> (7 - bit % 8)) & 1) set(left + x, top + y);
                }
            }
        }
        left += w.advance;
    }
    if (bold) {
        for (int y = 0; y < height; ++y) {
            for (int x = width - 1; x > 0; --x) {
                auto& bit = mask.bits[static_cast<std::size_t>(y) * width + x];
                bit |= mask.bits[static_cast<std::size_t>(y) * width + x - 1];
            }
        }
    }
    return mask;
}

namespace {

std::unique_ptr<PixelFont>& installed() {
#ifdef VARNEL_PIXEL_FONT_BUILT_IN
    static std::unique_ptr<PixelFont> font = std::make_unique<PixelFont>(
        std::vector<std::uint8_t>(kBuiltInPixelFont, kBuiltInPixelFont + kBuiltInPixelFontSize));
#else
    static std::unique_ptr<PixelFont> font;
#endif
    return font;
}

}  // namespace

const PixelFont* pixelFont() { return installed().get(); }

void installPixelFont(std::vector<std::uint8_t> table) { installed() = std::make_unique<PixelFont>(std::move(table)); }

DoodleMask renderPixelText(std::string_view utf8, int size, int reach, bool bold) {
    const PixelFont* font = pixelFont();
    if (font == nullptr) throw PixelFontError("the pixel font is not loaded");
    return font->render(utf8, size, reach, bold);
}

}  // namespace varnel
