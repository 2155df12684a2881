#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "platform/File.hpp"
#include "save/DoodleBlock.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

int ReadCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("read SAVE -o OUT.bmp"),
                     QStringLiteral("把存档中的涂鸦存为 BMP 图片，与窗口中“从存档导出→”后“导出至图片→”所得的文件相同。"));
    line.AddPositional(QStringLiteral("SAVE"), QStringLiteral("要读取的存档文件（*.sav、*.dsv）。"));
    const QCommandLineOption output = OutputOption();
    line.parser().addOption(output);
    if (!line.Parse(arguments)) return kSuccess;
    const std::filesystem::path save = line.Positional(0);
    const std::filesystem::path bitmap = line.RequiredPath(output);

    Doodle doodle;
    {
        const auto file = OpenExistingFile(save, FileAccess::Read);
        if (!file) return Fail(kCannotOpenFile, save);
        ReadDoodleFromSave(*file, doodle);
    }
    return StoreDoodle(doodle, bitmap);
}

}  // namespace varnel::cli
