#include <QDir>
#include <optional>
#include <string>
#include <variant>

#include "CliTexts.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "BackupFolder.hpp"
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
    return cliText(texts::kUseGame).arg(QLatin1String(GamePairArgument::NameOf(pair))).toStdString();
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
    return cliText(texts::kBothPairs).toStdString();
}

}  // namespace

int WriteCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("write SAVE (--doodle DOODLE.bmp | --picture PICTURE [%1]) [--game bw|b2w2|auto]")
                         .arg(cliText(texts::kConversionOptions)),
                     cliText(texts::kWriteDescription)
                         .arg(QDir::toNativeSeparators(QStringFromPath(SaveBackupFolder()))));
    line.AddPositional(QStringLiteral("SAVE"), cliText(texts::kSaveToWrite));
    const QCommandLineOption doodleOption(
        QStringLiteral("doodle"),
        cliText(texts::kDoodleOption)
            .arg(QString::fromStdString(SizeText(kDoodleWidth, kDoodleHeight)))
            .arg(kDoodlePixels.thresholdLow),
        QStringLiteral("DOODLE.bmp"));
    const QCommandLineOption pictureOption(QStringLiteral("picture"),
                                           cliText(texts::kPictureOption),
                                           QStringLiteral("PICTURE"));
    const QCommandLineOption noBackupOption(QStringLiteral("no-backup"), cliText(texts::kNoBackupOption));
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
        throw UsageError(cliText(texts::kDoodleOrPicture).toStdString());
    }
    if (doodlePath && conversion.AnyIsSet(line.parser())) {
        throw UsageError(cliText(texts::kOptionsOnlyWithPicture).toStdString());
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
            PrintErrorLine(translated(kBackupFailed));
            PrintErrorLine(DescribeFileError(error));
            return kFailure;
        }
        // Told at once, so that it is known whatever happens next.
        PrintLine(translated(kBackupMade));
        PrintLine(PathToUtf8(*backup));
    }
    try {
        WriteDoodleToSave(*file, doodle, pair);
    } catch (const SavePartlyWritten& error) {
        PrintErrorLine(DescribeFileError(error));
        PrintErrorLine(translated(kSavePartlyWritten));
        if (backup) {
            PrintErrorLine(translated(kBackupMade));
            PrintErrorLine(PathToUtf8(*backup));
        }
        return kPartlyWritten;
    }
    file.reset();
    Succeed(translated(kWriteDone), save);
    PrintLine(cliText(texts::kGame).arg(QString::fromStdString(translated(LayoutOf(pair).name))).toStdString());
    return kSuccess;
}

}  // namespace varnel::cli
