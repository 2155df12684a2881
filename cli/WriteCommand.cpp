#include <QDir>
#include <optional>
#include <string>

#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "Picture.hpp"
#include "QtPath.hpp"
#include "platform/File.hpp"
#include "platform/FileError.hpp"
#include "save/SaveWrite.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

namespace {

std::string RetryHint(GamePair pair) {
    return std::string("请改用 --game ") + GamePairArgument::NameOf(pair) + " 后再试。";
}

// The doodle that write puts into the save, from a doodle picture or a
// picture converted as convert does. False when it could not be had; the
// reason is told.
bool ReadDoodle(const std::optional<std::filesystem::path>& doodlePath,
                const std::optional<std::filesystem::path>& picturePath, const PictureConversion& conversion,
                Doodle& doodle) {
    if (doodlePath) return LoadDoodlePicture(*doodlePath, doodle);
    return ConvertPicture(*picturePath, conversion, doodle);
}

// Tells what the write did, and returns the exit status.
int ReportOutcome(SaveWriteOutcome& outcome, const std::filesystem::path& save, bool pairRequested) {
    using Result = SaveWriteOutcome::Result;
    switch (outcome.result) {
        case Result::CannotOpen:
        case Result::Failed:
            PrintErrorLine(outcome.error ? DescribeFileError(*outcome.error) : std::string(kCannotOpenFile));
            return kFailure;
        case Result::Refused:
            return Fail(RefusalText(outcome.refusal, outcome.pair,
                                    pairRequested ? RetryHint(OtherPair(outcome.pair)) : std::string()),
                        save);
        case Result::PairUnknown:
            return Fail("此文件的校验表对两对游戏都成立，无法判断它属于哪一对。请用 --game 指定后再试。存档未被修改。", save);
        case Result::BackupFailed:
            PrintErrorLine(kBackupFailed);
            PrintErrorLine(DescribeFileError(*outcome.error));
            return kFailure;
        case Result::PartlyWritten:
            // The backup's path was told as soon as it was made; again here,
            // with the failure.
            PrintErrorLine(PartlyWrittenText(*outcome.error, outcome.backup));
            return kPartlyWritten;
        case Result::Written:
            break;
    }
    outcome.file.reset();
    Succeed(kWriteDone, save);
    PrintLine(std::string("游戏：") + LayoutOf(outcome.pair).name);
    for (const std::uint32_t copy : outcome.damagedCopies()) {
        PrintLine(DamagedBeforeWriteText(outcome.pair, copy, outcome.before[copy]));
    }
    return kSuccess;
}

}  // namespace

int WriteCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("write SAVE (--doodle DOODLE.bmp | --picture PICTURE [转换选项]) [--game bw|b2w2|auto]"),
                     QStringLiteral("把涂鸦写入存档的两份数据，并修复其校验和，与窗口中“←导入至存档”相同。"
                                    "写入前先检查存档，不是所选游戏的存档时不作任何改动；"
                                    "再把存档原样备份到 %1，备份不成时也不作任何改动。"
                                    "写入中途失败时以状态 3 结束：存档可能只写入了一部分。")
                         .arg(QDir::toNativeSeparators(QStringFromPath(SaveBackupFolder()))));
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

    SaveWriteRequest request{save, {}, requested, {}, OpenExistingFileOrThrow, {}};
    if (!ReadDoodle(doodlePath, picturePath, pictureConversion, request.doodle)) return kFailure;
    if (!line.parser().isSet(noBackupOption)) request.backupFolder = SaveBackupFolder();
    // Told at once, so that it is known whatever happens next.
    request.backupMade = [](const std::filesystem::path& backup) {
        PrintLine(kBackupMade);
        PrintLine(PathToUtf8(backup));
    };
    SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
    return ReportOutcome(outcome, save, requested.has_value());
}

}  // namespace varnel::cli
