#include "CliTexts.hpp"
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
                     cliText(texts::kReadDescription));
    line.AddPositional(QStringLiteral("SAVE"), cliText(texts::kSaveToRead));
    const QCommandLineOption output = OutputOption();
    const QCommandLineOption force(QStringLiteral("force"), cliText(texts::kForceOption));
    line.parser().addOptions({output, force});
    if (!line.Parse(arguments)) return kSuccess;
    const std::filesystem::path save = line.Positional(0);
    const std::filesystem::path bitmap = line.RequiredPath(output);
    if (IsSameFile(bitmap, save)) return RefuseOutputOverInput(bitmap);

    Doodle doodle;
    {
        const auto file = OpenExistingFileOrThrow(save, FileAccess::Read);
        if (!line.parser().isSet(force) && PairsOfSave(*file).empty()) {
            Fail(translated(kNotASave), save);
            ExplainNotASave(*file);
            PrintErrorLine(cliText(texts::kAddForce).toStdString());
            return kFailure;
        }
        ReadDoodleFromSave(*file, doodle);
    }
    return StoreDoodle(doodle, bitmap);
}

}  // namespace varnel::cli
