#include "DoodleFiles.hpp"

#include <string>

#include "Console.hpp"
#include "Picture.hpp"
#include "convert/ConversionMethod.hpp"
#include "convert/PictureFit.hpp"
#include "export/BitmapFile.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/SaveLayout.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

QCommandLineOption OutputOption() {
    return {{QStringLiteral("o"), QStringLiteral("output")},
            QStringLiteral("输出的 BMP 图片（192 × 64，24 位）；已有的文件在新文件写完后才被替换。"),
            QStringLiteral("OUT.bmp")};
}

bool LoadPicture(const std::filesystem::path& path, Picture& picture) {
    if (picture.load(path)) return true;
    Fail(kCannotOpenPicture, path);
    return false;
}

bool ConvertPicture(const std::filesystem::path& path, const PictureConversion& conversion, Doodle& doodle) {
    Picture picture;
    if (conversion.fit) {
        // The fit samples across the whole picture, whose size is known
        // only once it is read.
        if (!LoadPicture(path, picture)) return false;
        convertPicture(picture.view(), picture.pyramid(),
                       FitOptions(conversion.options, picture.width(), picture.height(), conversion.method.method),
                       conversion.method, doodle);
        return true;
    }
    // Sampling the nearest pixels, the doodle reads at most 192 columns of 64
    // rows: only those are decoded where the format allows it, with the same
    // pixels.
    if (!picture.loadForConversion(path, conversion.options, conversion.method)) {
        Fail(kCannotOpenPicture, path);
        return false;
    }
    convertPicture(picture.view(), picture.pyramid(), conversion.options, conversion.method, doodle);
    return true;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

bool LoadDoodlePicture(const std::filesystem::path& path, Doodle& doodle) {
    Picture picture;
    if (!LoadPicture(path, picture)) return false;
    if (picture.width() != kDoodleWidth || picture.height() != kDoodleHeight) {
        Fail("涂鸦图片须为 " + SizeText(kDoodleWidth, kDoodleHeight) + " 像素，而此图片为 " +
                 SizeText(picture.width(), picture.height()) + " 像素。",
             path);
        return false;
    }
    ConvertImageToDoodle(picture.view(), kDoodlePixels, doodle);
    return true;
}

int StoreDoodle(const Doodle& doodle, const std::filesystem::path& path) {
    try {
        WriteBitmapFile(DoodleBitmap(doodle), path);
    } catch (const FileError& error) {
        Fail(kExportFailed, path);
        PrintErrorLine(DescribeFileError(error));
        return kFailure;
    }
    return Succeed(kExportDone, path);
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code missing;  // a file that is not there is no other file
    return std::filesystem::equivalent(a, b, missing);
}

int RefuseOutputOverInput(const std::filesystem::path& output) {
    return Fail("输出的文件就是输入的文件（或其链接），写入会毁掉输入。未作任何改动。", output);
}

void ExplainNotASave(FileStream& file) {
    const std::uint64_t size = file.Size();
    for (const SaveLayout& layout : kSaveLayouts) {
        const auto needed = static_cast<std::uint64_t>(EndOfDoodleWrite(layout));
        if (size < needed) {
            PrintErrorLine(std::string(layout.name) + "：文件只有 " + std::to_string(size) + " 字节，而存档至少有 " +
                           std::to_string(needed) + " 字节");
        } else {
            PrintErrorLine(std::string(layout.name) + "：第 1 份数据的校验表校验和不符");
        }
    }
}

}  // namespace varnel::cli
