// Picture loading and the conversion of the whole doodle. The input is 16
// bytes of conversion options and 3 of the method, then the picture file.
// Whatever the file, loading must end at once without a fault, the doodle
// converted at once must equal the rule applied pixel by pixel, the rule
// through the methods' conversion must be the rule itself, and reading only
// what the options and method sample must give the same doodle.

#include <algorithm>
#include <bit>
#include <cmath>

#include "FuzzSupport.hpp"
#include "Picture.hpp"

using namespace varnel;

namespace {

// low, high (16 bits each, signed: any value, not only the dialog's), the
// offsets (32 bits, kept where their sums with a doodle coordinate fit in 32
// bits), the scale (a float, made positive and finite).
ConversionOptions optionsFrom(fuzz::InputReader& input) {
    ConversionOptions options;
    options.thresholdLow = static_cast<std::int16_t>(input.take(2));
    options.thresholdHigh = static_cast<std::int16_t>(input.take(2));
    options.offsetX = static_cast<std::int32_t>(input.take(4)) / 2;
    options.offsetY = static_cast<std::int32_t>(input.take(4)) / 2;
    const float scale = std::fabs(std::bit_cast<float>(input.take(4)));
    options.scale = std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
    return options;
}

// The method (any of them), the sampling (the method's own, area or
// nearest), invert, contrast, and gamma (byte 0 is 1.0, the rest spread over
// the whole range).
MethodOptions methodFrom(fuzz::InputReader& input) {
    const std::uint32_t choice = input.take(1);
    MethodOptions method;
    method.method = kConversionMethods[(choice & 7) % kConversionMethods.size()];
    if (choice & 8) method.resampling = Resampling::Area;
    if (choice & 16) method.resampling = Resampling::Nearest;
    method.tone.invert = (choice & 32) != 0;
    method.tone.contrast =
        std::clamp(static_cast<int>(static_cast<std::int8_t>(input.take(1))), kContrastMin, kContrastMax);
    const std::uint32_t gamma = input.take(1);
    if (gamma != 0) method.tone.gamma = kGammaMin + (kGammaMax - kGammaMin) * (gamma - 1) / 254.0;
    return method;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv, "picture_fuzzer");
    Picture::lowerMemoryBudget(fuzz::kPictureMemoryBudget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const ConversionOptions options = optionsFrom(input);
    const MethodOptions method = methodFrom(input);
    const std::filesystem::path file = fuzz::sandbox() / "picture";
    fuzz::writeFile(file, input.rest());

    Picture picture;
    if (!picture.load(file)) {
        if (!picture.isNull()) fuzz::broken("a failed load left a picture");
        Picture part;
        if (part.loadForConversion(file, options, method)) fuzz::broken("a picture refused whole loads in part");
        return 0;
    }
    if (picture.width() <= 0 || picture.height() <= 0) fuzz::broken("an empty picture loaded");
    Doodle doodle;
    convertImageToDoodle(picture.view(), options, doodle);
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            if (doodle.at(x, y) != convertImageToDoodle(picture.view(), options, x, y)) {
                fuzz::broken("the whole-doodle conversion differs from the rule");
            }
        }
    }

    Doodle byRule;
    convertPicture(picture.view(), picture.pyramid(), options, MethodOptions{}, byRule);
    if (byRule != doodle) fuzz::broken("the methods' conversion of the rule differs from the rule");
    if (picture.pyramid() == nullptr) fuzz::broken("a picture loaded whole has no pyramid");
    Doodle byMethod;
    convertPicture(picture.view(), picture.pyramid(), options, method, byMethod);

    // Reading only what the options and the method sample gives the same doodle.
    Picture part;
    if (!part.loadForConversion(file, options, method)) fuzz::broken("a picture that loads whole fails in part");
    if (part.width() != picture.width() || part.height() != picture.height()) {
        fuzz::broken("a picture read in part has another size");
    }
    Doodle fromPart;
    convertPicture(part.view(), part.pyramid(), options, method, fromPart);
    if (fromPart != byMethod) fuzz::broken("the doodle of a picture read in part differs");
    return 0;
}
