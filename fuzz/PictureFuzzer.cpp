// Picture loading and the conversion of the whole doodle. The input is 16
// bytes of conversion options, then the picture file. Whatever the file,
// loading must end at once without a fault, the doodle converted at once
// must equal the rule applied pixel by pixel, and reading only what the
// options sample must give the same doodle.

#include <bit>
#include <cmath>

#include "FuzzSupport.hpp"
#include "Picture.hpp"

using namespace varnel;

namespace {

// low, high (16 bits each, signed: any value, not only the dialog's), the
// offsets (32 bits, kept where their sums with a doodle coordinate fit in 32
// bits), the scale (a float, made positive and finite).
ConversionOptions OptionsFrom(fuzz::InputReader& input) {
    ConversionOptions options;
    options.thresholdLow = static_cast<std::int16_t>(input.Take(2));
    options.thresholdHigh = static_cast<std::int16_t>(input.Take(2));
    options.offsetX = static_cast<std::int32_t>(input.Take(4)) / 2;
    options.offsetY = static_cast<std::int32_t>(input.Take(4)) / 2;
    const float scale = std::fabs(std::bit_cast<float>(input.Take(4)));
    options.scale = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartQt(argc, argv, "picture_fuzzer");
    Picture::LowerMemoryBudget(fuzz::kPictureMemoryBudget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const ConversionOptions options = OptionsFrom(input);
    const std::filesystem::path file = fuzz::Sandbox() / "picture";
    fuzz::WriteFile(file, input.Rest());

    Picture picture;
    if (!picture.load(file)) {
        if (!picture.isNull()) fuzz::Broken("a failed load left a picture");
        Picture part;
        if (part.loadForConversion(file, options)) fuzz::Broken("a picture refused whole loads in part");
        return 0;
    }
    if (picture.width() <= 0 || picture.height() <= 0) fuzz::Broken("an empty picture loaded");
    Doodle doodle;
    ConvertImageToDoodle(picture.view(), options, doodle);
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            if (doodle.at(x, y) != ConvertImageToDoodle(picture.view(), options, x, y)) {
                fuzz::Broken("the whole-doodle conversion differs from the rule");
            }
        }
    }

    // Reading only what the options sample gives the same doodle.
    Picture part;
    if (!part.loadForConversion(file, options)) fuzz::Broken("a picture that loads whole fails in part");
    if (part.width() != picture.width() || part.height() != picture.height()) {
        fuzz::Broken("a picture read in part has another size");
    }
    Doodle fromPart;
    ConvertImageToDoodle(part.view(), options, fromPart);
    if (fromPart != doodle) fuzz::Broken("the doodle of a picture read in part differs");
    return 0;
}
