#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"

namespace varnel::cli {

int ConvertCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("convert PICTURE -o OUT.bmp [--low N] [--high N] [--zoom POS | --scale F] [--offset X,Y] [--fit]\n"
                                    "        [--method NAME] [--resample area|nearest] [--gamma G] [--contrast C] [--invert]"),
                     QStringLiteral("把图片（BMP、PNG、GIF、JPEG、TIFF、WebP）转换为涂鸦并存为 BMP 图片，"
                                    "与窗口中以同样的选项“←从图片导入”后“导出至图片→”所得的文件相同。\n\n") +
                         ConversionOptionsArguments::methodsHelp());
    line.AddPositional(QStringLiteral("PICTURE"), QStringLiteral("要转换的图片文件。"));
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
