/*
 * Implements the write command, which puts a doodle into an existing save. The doodle comes from
 * exactly one of a ready doodle bitmap (--doodle) or a picture converted with the conversion
 * options (--picture). After the arguments are checked, a SaveWriteRequest is filled in: the save
 * path, the doodle, the requested game pair, a backup folder unless --no-backup is given, and a
 * callback that prints the backup's path as soon as it is made. writeDoodleToSaveFile does the
 * write, and reportOutcome turns its result into messages and an exit status.
 */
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
#include "save/SaveWriteTexts.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

namespace {

// Builds the hint that names a game pair by its --game value, so the user can retry with that
// pair.
std::string retryHint(GamePair pair) {
    return cliText(texts::kUseGame).arg(QLatin1String(GamePairArgument::nameOf(pair))).toStdString();
}

// The doodle that write puts into the save, from a doodle picture or a
// picture converted as convert does. False when it could not be had; the
// reason is told.
bool readDoodle(const std::optional<std::filesystem::path>& doodlePath,
                const std::optional<std::filesystem::path>& picturePath, const PictureConversion& conversion,
                Doodle& doodle) {
    // The caller has already made sure exactly one path is set, so picturePath holds a value
    // whenever doodlePath does not. Each loader reports its own failure.
    if (doodlePath) return loadDoodlePicture(*doodlePath, doodle);
    return convertPicture(*picturePath, conversion, doodle);
}

// Tells what the write did, and returns the exit status.
int reportOutcome(SaveWriteOutcome& outcome, const std::filesystem::path& save, bool pairRequested) {
    using Result = SaveWriteOutcome::Result;
    std::string hint;
    // An unknown pair always gets the choose-game hint. Any other result gets the retry hint
    // naming the save's game only when the user gave --game.
    if (outcome.result == Result::PairUnknown) {
        hint = cliText(texts::kChooseGame).toStdString();
    } else if (pairRequested) {
        hint = retryHint(outcome.gameOfSave);
    }
    const WriteOutcomeText text = writeOutcomeText(outcome, hint);
    // CannotOpen, Failed and BackupFailed print an error and give kFailure. Refused and
    // PairUnknown are reported through fail with the save's path. PartlyWritten has its own exit
    // status. Only Written falls through to the success path.
    switch (outcome.result) {
        case Result::CannotOpen:
        case Result::Failed:
        case Result::BackupFailed: printErrorLine(text.joined()); return kFailure;
        case Result::Refused:
        case Result::PairUnknown: return fail(text.joined(), save);
        case Result::PartlyWritten:
            // The backup's path was told as soon as it was made; again here,
            // with the failure.
            printErrorLine(text.joined());
            return kPartlyWritten;
        case Result::Written: break;
    }
    // Only a Written result reaches this point; the outcome's file is released before success is
    // told.
    outcome.file.reset();
    succeed(text.message, save);
    for (const std::string& line : text.lines) printLine(line);
    return kSuccess;
}

}  // namespace

int writeCommand(const QStringList& arguments) {
    // The description shows the backup folder with the platform's native separators, followed by
    // the help on conversion methods.
    CommandLine line(
        QStringLiteral("write SAVE (--doodle DOODLE.bmp | --picture PICTURE [%1]) [--game b2w2|bw|dp|pt|hgss|auto]")
            .arg(cliText(texts::kConversionOptions)),
        cliText(texts::kWriteDescription).arg(QDir::toNativeSeparators(qStringFromPath(saveBackupFolder()))) +
            QStringLiteral("\n\n") + ConversionOptionsArguments::methodsHelp());
    line.addPositional(QStringLiteral("SAVE"), cliText(texts::kSaveToWrite));
    const QCommandLineOption doodleOption(QStringLiteral("doodle"),
                                          cliText(texts::kDoodleOption)
                                              .arg(QString::fromStdString(sizeText(kDoodleWidth, kDoodleHeight)))
                                              .arg(kDoodlePixels.thresholdLow),
                                          QStringLiteral("DOODLE.bmp"));
    const QCommandLineOption pictureOption(QStringLiteral("picture"), cliText(texts::kPictureOption),
                                           QStringLiteral("PICTURE"));
    const QCommandLineOption noBackupOption(QStringLiteral("no-backup"), cliText(texts::kNoBackupOption));
    line.parser().addOptions({doodleOption, pictureOption, noBackupOption});
    const ConversionOptionsArguments conversion;
    conversion.addTo(line.parser());
    const GamePairArgument game;
    game.addTo(line.parser());
    if (!line.parse(arguments)) return kSuccess;

    const std::filesystem::path save = line.positional(0);
    const auto doodlePath = line.optionalPath(doodleOption);
    const auto picturePath = line.optionalPath(pictureOption);
    // Equal presence means either neither option was given or both were; each case is a usage
    // error.
    if (doodlePath.has_value() == picturePath.has_value()) {
        throw UsageError(cliText(texts::kDoodleOrPicture).toStdString());
    }
    // The conversion options only apply to a picture, so giving them with --doodle is a usage
    // error.
    if (doodlePath && conversion.anyIsSet(line.parser())) {
        throw UsageError(cliText(texts::kOptionsOnlyWithPicture).toStdString());
    }
    const PictureConversion pictureConversion = conversion.read(line.parser());
    const std::optional<GamePair> requested = game.read(line.parser());
    // Each input that was given is compared with the save, so the save is never written over a
    // file that is still to be read.
    for (const auto& input : {doodlePath, picturePath}) {
        if (input && isSameFile(save, *input)) return refuseOutputOverInput(save);
    }

    SaveWriteRequest request{save, {}, requested, {}, openExistingFileOrThrow, {}};
    // readDoodle has already told the reason for a failure, so only the status is returned here.
    if (!readDoodle(doodlePath, picturePath, pictureConversion, request.doodle)) return kFailure;
    // With --no-backup the backup folder stays empty on the request.
    if (!line.parser().isSet(noBackupOption)) request.backupFolder = saveBackupFolder();
    // Told at once, so that it is known whatever happens next.
    request.backupMade = [](const std::filesystem::path& backup) {
        printLine(translated(kBackupMade));
        printLine(pathToUtf8(backup));
    };
    SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
    // Whether --game was given decides if a retry hint naming the save's game is added.
    return reportOutcome(outcome, save, requested.has_value());
}

}  // namespace varnel::cli
