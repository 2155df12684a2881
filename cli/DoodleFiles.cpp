#include "DoodleFiles.hpp"

#include <string>

#include "CliTexts.hpp"
#include "Console.hpp"
#include "Picture.hpp"
#include "convert/ConversionMethod.hpp"
#include "convert/PictureFit.hpp"
#include "export/PngFile.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/SaveLayout.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

QCommandLineOption OutputOption() {
    return {{QStringLiteral("o"), QStringLiteral("output")},
            cliText(texts::kOutputOption),
            QStringLiteral("OUT.bmp")};
}

namespace {

// "未能打开图片！", the picture, and why when the file itself failed.
void TellPictureFailed(const Picture& picture, const std::filesystem::path& path) {
    Fail(translated(kCannotOpenPicture), path);
    if (picture.fileError()) PrintErrorLine(DescribeFileError(*picture.fileError()));
}

}  // namespace

bool LoadPicture(const std::filesystem::path& path, Picture& picture) {
    if (picture.load(path)) return true;
    TellPictureFailed(picture, path);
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
        TellPictureFailed(picture, path);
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
    return DoodleOfPicture(picture, path, doodle);
}

bool DoodleOfPicture(const Picture& picture, const std::filesystem::path& path, Doodle& doodle) {
    if (picture.width() != kDoodleWidth || picture.height() != kDoodleHeight) {
        Fail(cliText(texts::kWrongDoodleSize)
                 .arg(QString::fromStdString(SizeText(kDoodleWidth, kDoodleHeight)),
                      QString::fromStdString(SizeText(picture.width(), picture.height())))
                 .toStdString(),
             path);
        return false;
    }
    ConvertImageToDoodle(picture.view(), kDoodlePixels, doodle);
    return true;
}

int StoreDoodle(const Doodle& doodle, const std::filesystem::path& path) {
    try {
        writeDoodleFile(doodle, path);
    } catch (const FileError& error) {
        Fail(translated(kExportFailed), path);
        PrintErrorLine(DescribeFileError(error));
        return kFailure;
    }
    return Succeed(translated(kExportDone), path);
}

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code missing;  // a file that is not there is no other file
    return std::filesystem::equivalent(a, b, missing);
}

int RefuseOutputOverInput(const std::filesystem::path& output) {
    return Fail(cliText(texts::kOutputIsInput).toStdString(), output);
}

void ExplainNotASave(FileStream& file) {
    const std::uint64_t size = file.Size();
    for (const SaveLayout& layout : kSaveLayouts) {
        const auto needed = static_cast<std::uint64_t>(EndOfDoodleWrite(layout));
        if (size < needed) {
            PrintErrorLine(cliText(texts::kTooShortForPair)
                               .arg(QString::fromStdString(translated(layout.name)))
                               .arg(size)
                               .arg(needed)
                               .toStdString());
        } else {
            PrintErrorLine(
                cliText(texts::kTableFailsForPair).arg(QString::fromStdString(translated(layout.name))).toStdString());
        }
    }
}

}  // namespace varnel::cli
