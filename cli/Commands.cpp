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
constexpr Command kCommands[] = {
    {"read", texts::kReadSummary, ReadCommand},
    {"convert", texts::kConvertSummary, ConvertCommand},
    {"write", texts::kWriteSummary, WriteCommand},
    {"check", texts::kCheckSummary, CheckCommand},
    {"draw", texts::kDrawSummary, DrawCommand},
};

std::string Program() { return ProgramName().toStdString(); }

std::string Usage() {
    QString text = cliText(texts::kUsage).arg(ProgramName()) + QLatin1Char('\n') + cliText(texts::kAbout) +
                   QStringLiteral("\n\n") + cliText(texts::kCommands) + QLatin1Char('\n');
    for (const Command& command : kCommands) {
        text += QStringLiteral("  %1").arg(QLatin1String(command.name), -10) + cliText(command.summary) +
                QLatin1Char('\n');
    }
    return (text + QLatin1Char('\n') + cliText(texts::kCommandsHelp).arg(ProgramName()) +
            QStringLiteral("\n\n") + cliText(texts::kExitStatusHelp))
        .toStdString();
}

int RunCommand(const Command& command, const QStringList& arguments) {
    try {
        return command.run(arguments);
    } catch (const UsageError& error) {
        PrintErrorLine(error.what());
        PrintErrorLine(cliText(texts::kSeeCommandHelp).arg(ProgramName(), QLatin1String(command.name)).toStdString());
        return kUsageError;
    } catch (const FileError& error) {
        PrintErrorLine(DescribeFileError(error));
        return kFailure;
    }
}

}  // namespace

int Run(const QStringList& arguments) {
    const QString first = arguments.value(1);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        PrintLine(Usage());
        return kSuccess;
    }
    if (first == QLatin1String("--version")) {
        PrintLine(Program() + " " + std::string(kVersion));
        return kSuccess;
    }
    for (const Command& command : kCommands) {
        if (first == QLatin1String(command.name)) return RunCommand(command, arguments.mid(1));
    }
    PrintErrorLine((first.isEmpty() ? cliText(texts::kMissingCommand) : cliText(texts::kUnknownCommand).arg(first))
                       .toStdString());
    PrintErrorLine(Usage());
    return kUsageError;
}

}  // namespace varnel::cli
