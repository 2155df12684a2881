/*
 * Sends varnel-cli's command line to one of five commands, chosen by its first argument, and
 * prints the general usage for --help or -h and the version for --version. kCommands pairs each
 * command's name with its summary text and its run function. run() looks the name up in it.
 * runCommand then turns a UsageError into its message, a pointer to that command's help and exit
 * status 2, and a FileError into its description and status 1. Any other exception passes through
 * to the caller.
 */
#include "Commands.hpp"

#include <string>

#include "CliTexts.hpp"
#include "CommandLine.hpp"
#include "Console.hpp"
#include "platform/FileError.hpp"
#include "version/Version.hpp"

namespace varnel::cli {

namespace {

//   name       what it does           run
struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList&);
};
// usage() lists the commands in this table's order.
constexpr Command kCommands[] = {
    {"read", texts::kReadSummary, readCommand},    {"convert", texts::kConvertSummary, convertCommand},
    {"write", texts::kWriteSummary, writeCommand}, {"check", texts::kCheckSummary, checkCommand},
    {"draw", texts::kDrawSummary, drawCommand},
};

std::string program() { return programName().toStdString(); }

std::string usage() {
    QString text = cliText(texts::kUsage).arg(programName()) + QLatin1Char('\n') + cliText(texts::kAbout) +
                   QStringLiteral("\n\n") + cliText(texts::kCommands) + QLatin1Char('\n');
    for (const Command& command : kCommands) {
        text +=
            QStringLiteral("  %1").arg(QLatin1String(command.name), -10) + cliText(command.summary) + QLatin1Char('\n');
    }
    return (text + QLatin1Char('\n') + cliText(texts::kCommandsHelp).arg(programName()) + QStringLiteral("\n\n") +
            cliText(texts::kExitStatusHelp))
        .toStdString();
}

int runCommand(const Command& command, const QStringList& arguments) {
    try {
        return command.run(arguments);
    } catch (const UsageError& error) {
        printErrorLine(error.what());
        printErrorLine(cliText(texts::kSeeCommandHelp).arg(programName(), QLatin1String(command.name)).toStdString());
        return kUsageError;
    } catch (const FileError& error) {
        printErrorLine(describeFileError(error));
        return kFailure;
    }
}

}  // namespace

int run(const QStringList& arguments) {
    // value(1) is an empty string when only the program's name was given, which leads to the
    // missing-command message below.
    const QString first = arguments.value(1);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        printLine(usage());
        return kSuccess;
    }
    if (first == QLatin1String("--version")) {
        printLine(program() + " " + std::string(kVersion));
        return kSuccess;
    }
    for (const Command& command : kCommands) {
        // mid(1) drops the program's name, so the command sees its own name first, as
        // CommandLine::parse expects.
        if (first == QLatin1String(command.name)) return runCommand(command, arguments.mid(1));
    }
    printErrorLine(
        (first.isEmpty() ? cliText(texts::kMissingCommand) : cliText(texts::kUnknownCommand).arg(first)).toStdString());
    printErrorLine(usage());
    return kUsageError;
}

}  // namespace varnel::cli
