#include "format/PictureSignature.hpp"

#include <algorithm>
#include <array>

namespace varnel {

namespace {

//   format   name    bytes at 0    bytes at 8
struct Signature {
    PictureFormat format;
    std::string_view name;
    std::string_view head;
    std::string_view form;  // of a RIFF file, after its size
};
using namespace std::string_view_literals;
constexpr std::array<Signature, 8> kSignatures{{
    {PictureFormat::Bmp, "BMP", "BM"sv, {}},
    {PictureFormat::Png, "PNG", "\x89PNG\r\n\x1a\n"sv, {}},
    {PictureFormat::Gif, "GIF", "GIF87a"sv, {}},
    {PictureFormat::Gif, "GIF", "GIF89a"sv, {}},
    {PictureFormat::Jpeg, "JPEG", "\xff\xd8"sv, {}},
    {PictureFormat::Tiff, "TIFF", "II*\0"sv, {}},
    {PictureFormat::Tiff, "TIFF", "MM\0*"sv, {}},
    {PictureFormat::WebP, "WebP", "RIFF"sv, "WEBP"sv},
}};
constexpr std::size_t kFormOffset = 8;

bool holds(std::span<const std::uint8_t> start, std::size_t offset, std::string_view bytes) {
    if (start.size() < offset + bytes.size()) return false;
    return std::equal(bytes.begin(), bytes.end(), start.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char expected, std::uint8_t byte) { return static_cast<std::uint8_t>(expected) == byte; });
}

}  // namespace

std::optional<PictureFormat> pictureFormatOf(std::span<const std::uint8_t> start) {
    for (const Signature& signature : kSignatures) {
        if (holds(start, 0, signature.head) && (signature.form.empty() || holds(start, kFormOffset, signature.form))) {
            return signature.format;
        }
    }
    return std::nullopt;
}

std::string_view pictureFormatName(PictureFormat format) {
    for (const Signature& signature : kSignatures) {
        if (signature.format == format) return signature.name;
    }
    return {};
}

}  // namespace varnel
