/*
 * Runs the convert command: one picture is converted to a doodle with the conversion options, then
 * stored as a BMP or PNG file. Every argument is read and checked before any file is touched, and
 * an output that names the input is refused before the picture is opened.
 */
#include "CliTexts.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"

namespace varnel::cli {

int convertCommand(const QStringList& arguments) {
    CommandLine line(
        QStringLiteral(
            "convert PICTURE -o OUT.bmp [--low N] [--high N] [--zoom POS | --scale F] [--offset X,Y] [--fit]\n"
            "        [--method NAME] [--resample area|nearest] [--gamma G] [--contrast C] [--invert]"),
        cliText(texts::kConvertDescription) + QStringLiteral("\n\n") + ConversionOptionsArguments::methodsHelp());
    line.addPositional(QStringLiteral("PICTURE"), cliText(texts::kPictureToConvert));
    const QCommandLineOption output = outputOption();
    line.parser().addOption(output);
    const ConversionOptionsArguments conversion;
    conversion.addTo(line.parser());
    // parse has printed the help by the time it returns false, so that case ends with success.
    if (!line.parse(arguments)) return kSuccess;
    const std::filesystem::path source = line.positional(0);
    const std::filesystem::path bitmap = outputPath(line, output);
    const PictureConversion pictureConversion = conversion.read(line.parser());
    if (isSameFile(bitmap, source)) return refuseOutputOverInput(bitmap);

    Doodle doodle;
    if (!convertPicture(source, pictureConversion, doodle)) return kFailure;
    return storeDoodle(doodle, bitmap);
}

}  // namespace varnel::cli
