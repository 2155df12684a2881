#include <QDir>
#include <optional>
#include <string>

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
#include "save/SaveWrite.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

namespace {

std::string RetryHint(GamePair pair) {
    return cliText(texts::kUseGame).arg(QLatin1String(GamePairArgument::NameOf(pair))).toStdString();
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
            PrintErrorLine(outcome.error ? DescribeFileError(*outcome.error) : translated(kCannotOpenFile));
            return kFailure;
        case Result::Refused:
            return Fail(RefusalText(outcome.refusal, outcome.pair,
                                    pairRequested ? RetryHint(OtherPair(outcome.pair)) : std::string()),
                        save);
        case Result::PairUnknown:
            return Fail(cliText(texts::kBothPairs).toStdString(), save);
        case Result::BackupFailed:
            PrintErrorLine(translated(kBackupFailed));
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
    Succeed(translated(kWriteDone), save);
    PrintLine(cliText(texts::kGame).arg(QString::fromStdString(translated(LayoutOf(outcome.pair).name))).toStdString());
    for (const std::uint32_t copy : outcome.damagedCopies()) {
        PrintLine(DamagedBeforeWriteText(outcome.pair, copy, outcome.before[copy]));
    }
    return kSuccess;
}

}  // namespace

int WriteCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("write SAVE (--doodle DOODLE.bmp | --picture PICTURE [%1]) [--game bw|b2w2|auto]")
                         .arg(cliText(texts::kConversionOptions)),
                     cliText(texts::kWriteDescription)
                             .arg(QDir::toNativeSeparators(QStringFromPath(SaveBackupFolder()))) +
                         QStringLiteral("\n\n") + ConversionOptionsArguments::methodsHelp());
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

    SaveWriteRequest request{save, {}, requested, {}, OpenExistingFileOrThrow, {}};
    if (!ReadDoodle(doodlePath, picturePath, pictureConversion, request.doodle)) return kFailure;
    if (!line.parser().isSet(noBackupOption)) request.backupFolder = SaveBackupFolder();
    // Told at once, so that it is known whatever happens next.
    request.backupMade = [](const std::filesystem::path& backup) {
        PrintLine(translated(kBackupMade));
        PrintLine(PathToUtf8(backup));
    };
    SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
    return ReportOutcome(outcome, save, requested.has_value());
}

}  // namespace varnel::cli
