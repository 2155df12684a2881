#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "platform/File.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveCheck.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

int ReadCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("read SAVE -o OUT.bmp [--force]"),
                     QStringLiteral("把存档中的涂鸦存为 BMP 图片，与窗口中“从存档导出→”后“导出至图片→”所得的文件相同。"
                                    "不是黑/白或黑2/白2的有效存档时不作任何改动，以状态 1 结束。"));
    line.AddPositional(QStringLiteral("SAVE"), QStringLiteral("要读取的存档文件（*.sav、*.dsv）。"));
    const QCommandLineOption output = OutputOption();
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("不是有效的存档也照样读取：如窗口一样，取文件中涂鸦所在位置的字节。"));
    line.parser().addOptions({output, force});
    if (!line.Parse(arguments)) return kSuccess;
    const std::filesystem::path save = line.Positional(0);
    const std::filesystem::path bitmap = line.RequiredPath(output);
    if (IsSameFile(bitmap, save)) return RefuseOutputOverInput(bitmap);

    Doodle doodle;
    {
        const auto file = OpenExistingFileOrThrow(save, FileAccess::Read);
        if (!line.parser().isSet(force) && PairsOfSave(*file).empty()) {
            Fail(kNotASave, save);
            ExplainNotASave(*file);
            PrintErrorLine("若仍要读取，请加 --force。");
            return kFailure;
        }
        ReadDoodleFromSave(*file, doodle);
    }
    return StoreDoodle(doodle, bitmap);
}

}  // namespace varnel::cli
