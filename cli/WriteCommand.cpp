#include <QDir>
#include <optional>
#include <string>
#include <variant>

#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "Picture.hpp"
#include "QtPath.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/SaveBackup.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveWriter.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

namespace {

std::string RetryHint(GamePair pair) {
    return std::string("请改用 --game ") + GamePairArgument::NameOf(pair) + " 后再试。";
}

// The pair to write for, or why the save is refused; the same check as the
// window's, for the pair asked for or, without one, for each pair in turn.
std::variant<GamePair, std::string> ChoosePair(FileStream& file, std::optional<GamePair> requested) {
    if (requested) {
        const SaveCheck check = CheckSaveForWriting(file, *requested);
        if (check == SaveCheck::Ok) return *requested;
        return RefusalText(check, *requested, RetryHint(OtherPair(*requested)));
    }
    const std::vector<GamePair> pairs = PairsOfSave(file);
    if (pairs.size() == 1) return pairs.front();
    if (pairs.empty()) return RefusalText(SaveCheck::TableInvalid, GamePair::BlackWhite2, {});
    return std::string("此文件的校验表对两对游戏都成立，无法判断它属于哪一对。请用 --game 指定后再试。存档未被修改。");
}

}  // namespace

int WriteCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("write SAVE (--doodle DOODLE.bmp | --picture PICTURE [转换选项]) [--game bw|b2w2|auto]"),
                     QStringLiteral("把涂鸦写入存档的两份数据，并修复其校验和，与窗口中“←导入至存档”相同。"
                                    "写入前先检查存档，不是所选游戏的存档时不作任何改动；"
                                    "再把存档原样备份到 %1，备份不成时也不作任何改动。"
                                    "写入中途失败时以状态 3 结束：存档可能只写入了一部分。\n\n")
                             .arg(QDir::toNativeSeparators(QStringFromPath(SaveBackupFolder()))) +
                         ConversionOptionsArguments::methodsHelp());
    line.AddPositional(QStringLiteral("SAVE"), QStringLiteral("要写入的存档文件（*.sav、*.dsv）。"));
    const QCommandLineOption doodleOption(
        QStringLiteral("doodle"),
        QStringLiteral("涂鸦图片，%1 像素：亮度 R+G+B 低于 %2 的像素为黑色，其余为白色。")
            .arg(QString::fromStdString(SizeText(kDoodleWidth, kDoodleHeight)))
            .arg(kDoodlePixels.thresholdLow),
        QStringLiteral("DOODLE.bmp"));
    const QCommandLineOption pictureOption(QStringLiteral("picture"),
                                           QStringLiteral("要转换为涂鸦的图片，与 convert 命令相同。"),
                                           QStringLiteral("PICTURE"));
    const QCommandLineOption noBackupOption(QStringLiteral("no-backup"), QStringLiteral("写入前不备份存档。"));
    line.parser().addOptions({doodleOption, pictureOption, noBackupOption});
    const ConversionOptionsArguments conversion;
    conversion.AddTo(line.parser());
    const GamePairArgument game;
    game.AddTo(line.parser());
    if (!line.Parse(arguments)) return kSuccess;

    const std::filesystem::path save = line.Positional(0);
    const auto doodlePath = line.OptionalPath(doodleOption);
    const auto picturePath = line.OptionalPath(pictureOption);
    if (doodlePath.has_value() == picturePath.has_value()) {
        throw UsageError("须给出 --doodle 或 --picture 之一。");
    }
    if (doodlePath && conversion.AnyIsSet(line.parser())) {
        throw UsageError("转换选项只能与 --picture 同用。");
    }
    const PictureConversion pictureConversion = conversion.Read(line.parser());
    const std::optional<GamePair> requested = game.Read(line.parser());
    for (const auto& input : {doodlePath, picturePath}) {
        if (input && IsSameFile(save, *input)) return RefuseOutputOverInput(save);
    }

    Doodle doodle;
    if (doodlePath) {
        if (!LoadDoodlePicture(*doodlePath, doodle)) return kFailure;
    } else if (!ConvertPicture(*picturePath, pictureConversion, doodle)) {
        return kFailure;
    }

    auto file = OpenExistingFileOrThrow(save, FileAccess::ReadWrite);
    const auto choice = ChoosePair(*file, requested);
    if (const auto* refusal = std::get_if<std::string>(&choice)) {
        file.reset();
        return Fail(*refusal, save);
    }
    const GamePair pair = std::get<GamePair>(choice);

    std::optional<std::filesystem::path> backup;
    if (!line.parser().isSet(noBackupOption)) {
        try {
            backup = BackUpSave(*file, SaveBackupFolder());
        } catch (const FileError& error) {
            file.reset();
            PrintErrorLine(kBackupFailed);
            PrintErrorLine(DescribeFileError(error));
            return kFailure;
        }
        // Told at once, so that it is known whatever happens next.
        PrintLine(kBackupMade);
        PrintLine(PathToUtf8(*backup));
    }
    try {
        WriteDoodleToSave(*file, doodle, pair);
    } catch (const SavePartlyWritten& error) {
        PrintErrorLine(DescribeFileError(error));
        PrintErrorLine(kSavePartlyWritten);
        if (backup) {
            PrintErrorLine(kBackupMade);
            PrintErrorLine(PathToUtf8(*backup));
        }
        return kPartlyWritten;
    }
    file.reset();
    Succeed(kWriteDone, save);
    PrintLine(std::string("游戏：") + LayoutOf(pair).name);
    return kSuccess;
}

}  // namespace varnel::cli
