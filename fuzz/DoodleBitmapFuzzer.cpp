// Reading a doodle picture, as varnel-cli's write --doodle does. The input is
// the file. When it is read, every doodle pixel must be ink exactly where
// the picture's pixel has R + G + B below 384, and the doodle stored as the
// export stores it must read back the same.

#include "DoodleFiles.hpp"
#include "FuzzSupport.hpp"
#include "Picture.hpp"
#include "export/BitmapFile.hpp"

using namespace varnel;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv, "doodle_bitmap_fuzzer");
    Picture::lowerMemoryBudget(fuzz::kPictureMemoryBudget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::sandbox() / "doodle.bmp";
    fuzz::writeFile(file, {data, size});

    Doodle doodle;
    if (!cli::loadDoodlePicture(file, doodle)) return 0;

    Picture picture;
    if (!picture.load(file)) fuzz::broken("a doodle picture read once but not twice");
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) {
            const QRgb colour = picture.colourAt(x, y);
            const bool ink = qRed(colour) + qGreen(colour) + qBlue(colour) < 384;
            if (doodle.isInk(x, y) != ink || doodle.at(x, y) > 1) fuzz::broken("a doodle pixel against its colour");
        }
    }

    const std::filesystem::path exported = fuzz::sandbox() / "exported.bmp";
    fuzz::writeFile(exported, encodeBitmapFile(doodleBitmap(doodle)));
    Doodle back;
    if (!cli::loadDoodlePicture(exported, back) || !(back == doodle)) {
        fuzz::broken("the exported doodle does not read back");
    }
    return 0;
}
