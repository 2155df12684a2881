#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "convert/ConversionRule.hpp"

namespace varnel::testing {

// A picture held as 0xAARRGGBB words, as a loaded picture holds them.
struct TestPicture {
    int width, height;
    std::vector<std::uint32_t> words;

    TestPicture(int w, int h, std::uint32_t fill = 0xFF000000u)
        : width(w), height(h), words(std::size_t(w) * h, fill) {}
    std::uint32_t& at(int x, int y) { return words[std::size_t(y) * width + x]; }
    PictureView view() const {
        return {width, height, reinterpret_cast<const std::uint8_t*>(words.data()),
                static_cast<std::ptrdiff_t>(width * 4)};
    }
};

}  // namespace varnel::testing
