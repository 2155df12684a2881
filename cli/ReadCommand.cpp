/*
 * Implements the read command, which takes a save and writes its doodle to a bitmap. It refuses
 * when the output names the same file as the save. It reads the save and copies its doodle out. A
 * save in which no game is found is refused unless --force is given, and the refusal says why the
 * file is not taken as a save.
 */
#include "CliTexts.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "platform/File.hpp"
#include "save/SaveRead.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

int readCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("read SAVE -o OUT.bmp [--force]"), cliText(texts::kReadDescription));
    line.addPositional(QStringLiteral("SAVE"), cliText(texts::kSaveToRead));
    const QCommandLineOption output = outputOption();
    const QCommandLineOption force(QStringLiteral("force"), cliText(texts::kForceOption));
    line.parser().addOptions({output, force});
    if (!line.parse(arguments)) return kSuccess;
    const std::filesystem::path save = line.positional(0);
    const std::filesystem::path bitmap = outputPath(line, output);
    if (isSameFile(bitmap, save)) return refuseOutputOverInput(bitmap);

    Doodle doodle;
    {
        const auto file = openExistingFileOrThrow(save, FileAccess::Read);
        const SaveRead read = readSave(*file);
        if (!line.parser().isSet(force) && read.games.empty()) {
            fail(translated(kNotASave), save);
            explainNotASave(*file);
            printErrorLine(cliText(texts::kAddForce).toStdString());
            return kFailure;
        }
        // The doodle is copied out so that the block can end, destroying the opened save's file
        // object before the bitmap is written.
        doodle = read.doodle;
    }
    return storeDoodle(doodle, bitmap);
}

}  // namespace varnel::cli
