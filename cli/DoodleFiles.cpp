/*
 * Holds the file steps that the commands share: the -o option and its check, loading and
 * converting pictures, reading a 192 × 64 doodle picture, storing the doodle, and telling why a
 * file is not a save. Each failure is printed here, with its file on a line of its own, so callers
 * only pass on false or an exit status.
 */
#include "DoodleFiles.hpp"

#include <string>

#include "CliTexts.hpp"
#include "Console.hpp"
#include "Picture.hpp"
#include "QtPath.hpp"
#include "convert/ConversionMethod.hpp"
#include "convert/PictureFit.hpp"
#include "export/PngFile.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/SaveLayout.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

QCommandLineOption outputOption() {
    return {{QStringLiteral("o"), QStringLiteral("output")}, cliText(texts::kOutputOption), QStringLiteral("OUT.bmp")};
}

std::filesystem::path outputPath(const CommandLine& line, const QCommandLineOption& output) {
    const std::filesystem::path path = line.requiredPath(output);
    // Only the extension is checked, before anything is opened, so a wrong -o ends as a usage
    // error with status 2 rather than failing after the conversion.
    if (isReadOnlyPictureFileName(path)) {
        throw UsageError(cliText(texts::kOutputFormatNotWritten).arg(qStringFromPath(path.extension())).toStdString());
    }
    return path;
}

namespace {

// "未能打开图片！", the picture, and why where that can be told.
void tellPictureFailed(const Picture& picture, const std::filesystem::path& path) {
    fail(translated(kCannotOpenPicture), path);
    // When this is empty, only the message and the file are printed.
    const std::string reason = pictureRefusalText(picture);
    if (!reason.empty()) printErrorLine(reason);
}

}  // namespace

bool loadPicture(const std::filesystem::path& path, Picture& picture) {
    if (picture.load(path)) return true;
    tellPictureFailed(picture, path);
    return false;
}

bool convertPicture(const std::filesystem::path& path, const PictureConversion& conversion, Doodle& doodle) {
    Picture picture;
    if (conversion.fit) {
        // The fit samples across the whole picture, whose size is known
        // only once it is read.
        if (!loadPicture(path, picture)) return false;
        convertPicture(picture.view(), picture.pyramid(),
                       fitOptions(conversion.options, picture.width(), picture.height(), conversion.method.method),
                       conversion.method, doodle);
        return true;
    }
    // Sampling the nearest pixels, the doodle reads at most 192 columns of 64
    // rows: only those are decoded where the format allows it, with the same
    // pixels.
    if (!picture.loadForConversion(path, conversion.options, conversion.method)) {
        tellPictureFailed(picture, path);
        return false;
    }
    convertPicture(picture.view(), picture.pyramid(), conversion.options, conversion.method, doodle);
    return true;
}

std::string sizeText(int width, int height) { return std::to_string(width) + " × " + std::to_string(height); }

bool loadDoodlePicture(const std::filesystem::path& path, Doodle& doodle) {
    Picture picture;
    if (!loadPicture(path, picture)) return false;
    return doodleOfPicture(picture, path, doodle);
}

bool doodleOfPicture(const Picture& picture, const std::filesystem::path& path, Doodle& doodle) {
    // Both sizes must match exactly: a 192 × 65 picture is refused, and the message gives the
    // expected "192 × 64" and the actual "192 × 65".
    if (picture.width() != kDoodleWidth || picture.height() != kDoodleHeight) {
        fail(cliText(texts::kWrongDoodleSize)
                 .arg(QString::fromStdString(sizeText(kDoodleWidth, kDoodleHeight)),
                      QString::fromStdString(sizeText(picture.width(), picture.height())))
                 .toStdString(),
             path);
        return false;
    }
    convertImageToDoodle(picture.view(), kDoodlePixels, doodle);
    return true;
}

int storeDoodle(const Doodle& doodle, const std::filesystem::path& path) {
    try {
        // Only a FileError is caught here; it prints three lines on standard error: the failure
        // text, the file, and the reason.
        writeDoodleFile(doodle, path);
    } catch (const FileError& error) {
        fail(translated(kExportFailed), path);
        printErrorLine(describeFileError(error));
        return kFailure;
    }
    return succeed(translated(kExportDone), path);
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code missing;  // a file that is not there is no other file
    // This overload reports a missing path through the error_code and returns false instead of
    // throwing, so an output file that does not exist yet never counts as the input.
    return std::filesystem::equivalent(a, b, missing);
}

int refuseOutputOverInput(const std::filesystem::path& output) {
    return fail(cliText(texts::kOutputIsInput).toStdString(), output);
}

void explainNotASave(FileStream& file) {
    // The size is read once and compared against every layout's end.
    const std::uint64_t size = file.size();
    // For each game: too short for its save, or what of its save is missing.
    const auto explain = [size](const char* name, std::int64_t end, const char* missing) {
        // The layout's end is signed; it is cast to unsigned to be compared with the file's size.
        const auto needed = static_cast<std::uint64_t>(end);
        const QString game = QString::fromStdString(translated(name));
        // For example, a file of 1000 bytes against a layout that ends at 2048 prints the
        // too-short line with 1000 and 2048. A file that long or longer gets the layout's own text
        // about what is missing instead.
        if (size < needed) {
            printErrorLine(cliText(texts::kTooShortForPair).arg(game).arg(size).arg(needed).toStdString());
        } else {
            printErrorLine(cliText(missing).arg(game).toStdString());
        }
    };
    // Every entry of kSaveLayouts and of kGeneralBlockLayouts prints one line, so a file that is
    // not a save gets as many lines as the two tables hold.
    for (const SaveLayout& layout : kSaveLayouts) {
        explain(layout.name, endOfDoodleWrite(layout), texts::kTableFailsForPair);
    }
    for (const GeneralBlockLayout& layout : kGeneralBlockLayouts) {
        explain(layout.name, endOfGeneralBlocks(layout), texts::kNoFooterForFamily);
    }
}

}  // namespace varnel::cli
