#include "Commands.hpp"

#include <string>

#include "CommandLine.hpp"
#include "Console.hpp"
#include "platform/FileError.hpp"
#include "version/Version.hpp"

namespace varnel::cli {

namespace {

//   name       what it does                                 run
struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList&);
};
constexpr Command kCommands[] = {
    {"read", "把存档中的涂鸦存为 BMP 图片", ReadCommand},
    {"convert", "把图片转换为涂鸦，存为 BMP 图片", ConvertCommand},
    {"write", "把涂鸦写入存档，并修复其校验和", WriteCommand},
    {"check", "判断存档属于哪对游戏，并检查其校验和", CheckCommand},
    {"draw", "在涂鸦上画线、矩形、填充、写字等，存为图片", DrawCommand},
};

std::string Program() { return ProgramName().toStdString(); }

std::string Usage() {
    std::string text = "用法：" + Program() + " 命令 [参数]\n"
                       "在黑/白、黑2/白2 的存档、涂鸦与图片之间转换，与 Varnel 窗口的做法相同。\n\n命令：\n";
    for (const Command& command : kCommands) {
        text += "  " + std::string(command.name) + std::string(10 - std::string(command.name).size(), ' ') +
                command.summary + "\n";
    }
    return text + "\n各命令的参数见“" + Program() + " 命令 --help”；“" + Program() +
           " --version”显示版本。\n\n" + kExitStatusHelp;
}

int RunCommand(const Command& command, const QStringList& arguments) {
    try {
        return command.run(arguments);
    } catch (const UsageError& error) {
        PrintErrorLine(error.what());
        PrintErrorLine("用“" + Program() + " " + command.name + " --help”查看用法。");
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
    PrintErrorLine(first.isEmpty() ? "缺少命令。" : "未知的命令：“" + first.toStdString() + "”。");
    PrintErrorLine(Usage());
    return kUsageError;
}

}  // namespace varnel::cli
