#include "CliTexts.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"

namespace varnel::cli {

int ConvertCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("convert PICTURE -o OUT.bmp [--low N] [--high N] [--zoom POS | --scale F] [--offset X,Y] [--fit]\n"
                                    "        [--method NAME] [--resample area|nearest] [--gamma G] [--contrast C] [--invert]"),
                     cliText(texts::kConvertDescription) + QStringLiteral("\n\n") +
                         ConversionOptionsArguments::methodsHelp());
    line.AddPositional(QStringLiteral("PICTURE"), cliText(texts::kPictureToConvert));
    const QCommandLineOption output = OutputOption();
    line.parser().addOption(output);
    const ConversionOptionsArguments conversion;
    conversion.AddTo(line.parser());
    if (!line.Parse(arguments)) return kSuccess;
    const std::filesystem::path source = line.Positional(0);
    const std::filesystem::path bitmap = line.RequiredPath(output);
    const PictureConversion pictureConversion = conversion.Read(line.parser());
    if (IsSameFile(bitmap, source)) return RefuseOutputOverInput(bitmap);

    Doodle doodle;
    if (!ConvertPicture(source, pictureConversion, doodle)) return kFailure;
    return StoreDoodle(doodle, bitmap);
}

}  // namespace varnel::cli
