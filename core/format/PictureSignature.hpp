#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace varnel {

// The picture formats Varnel reads.
enum class PictureFormat { Bmp, Png, Gif, Jpeg, Tiff, WebP };

// How many bytes from a file's start pictureFormatOf() looks at; fewer will
// do for a shorter file.
inline constexpr std::size_t kPictureSignatureSize = 12;

// The format a file's first bytes announce, told by content as picture
// readers tell it, whatever the file's name; nothing for any other file,
// such as a save. A file that announces a format may still fail to decode.
std::optional<PictureFormat> pictureFormatOf(std::span<const std::uint8_t> start);

// The format's usual name, such as "TIFF", for messages.
std::string_view pictureFormatName(PictureFormat format);

}  // namespace varnel
