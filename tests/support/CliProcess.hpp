#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

namespace varnel::testing {

struct CliResult {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString out;
    QString err;
};

struct CliSetting {
    // The user's data folder: where the backups of saves go. Unless a test
    // gives its own, one that lasts as long as the test program.
    QString dataHome;
    // No byte at or beyond this offset of any file can be written: a disk
    // that fails part-way through a write. 0 for none. Only where the system
    // limits a process's files (not on Windows, where the core's tests with
    // a failing file layer stand in for it).
    long long fileSizeLimit = 0;
    // The language the program is told to speak (VARNEL_LANGUAGE): Chinese
    // unless a test asks for another, whatever the machine's own language
    // is. Empty leaves it to the system's language.
    QString language = QStringLiteral("zh");
    // The system's language as the program reads it away from Windows (LANG,
    // with LANGUAGE, LC_ALL and LC_MESSAGES unset).
    QString systemLocale = QStringLiteral("C.UTF-8");
};
#ifdef _WIN32
inline constexpr bool kCanLimitFileSize = false;
#else
inline constexpr bool kCanLimitFileSize = true;
#endif

// Runs a built program with no display within its reach, and waits for it
// to end.
inline CliResult runProgram(const QString& program, const QStringList& arguments, const CliSetting& setting = {}) {
    static QTemporaryDir defaultDataHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), setting.systemLocale);
    environment.insert(QStringLiteral("VARNEL_LANGUAGE"), setting.language);
    // Varnel's data folder, with the backups: one variable names it on Linux, another on Windows.
    for (const char* name : {"XDG_DATA_HOME", "LOCALAPPDATA"}) {
        environment.insert(QString::fromLatin1(name),
                           setting.dataHome.isEmpty() ? defaultDataHome.path() : setting.dataHome);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
#ifndef _WIN32
    if (setting.fileSizeLimit > 0) {
        const rlim_t limit = static_cast<rlim_t>(setting.fileSizeLimit);
        process.setChildProcessModifier([limit] {
            // As a shell's ulimit -f sets it: a write beyond the limit raises
            // SIGXFSZ, which the program must turn into an error of its own.
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        });
    }
#endif
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000);
    CliResult result;
    if (ended && process.exitStatus() == QProcess::NormalExit) result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// varnel-cli as the build made it (VARNEL_CLI, its path, comes from the build).
inline CliResult runCli(const QStringList& arguments, const CliSetting& setting = {}) {
    return runProgram(QStringLiteral(VARNEL_CLI), arguments, setting);
}

}  // namespace varnel::testing

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace varnel::testing {

struct RawCliResult {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    std::string out;    // the bytes printed, as they are
    std::string err;
};

// Runs varnel-cli with arguments passed as the very bytes given, which
// QProcess cannot do for bytes that are not UTF-8, and the user's data in
// dataHome. addressSpace, when not 0, limits the process's memory
// (RLIMIT_AS) so that allocations fail there.
inline RawCliResult runCliRaw(const std::vector<std::string>& arguments, const std::string& dataHome,
                              rlim_t addressSpace = 0) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::vector<char*> argv{const_cast<char*>(VARNEL_CLI)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        if (addressSpace != 0) {
            const rlimit limit{addressSpace, addressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        const int devNull = ::open("/dev/null", O_RDONLY);
        ::dup2(devNull, 0);
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(err), 2);
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
            ::unsetenv(name);
        }
        ::setenv("VARNEL_LANGUAGE", "zh", 1);  // Chinese, as runProgram's default
        ::setenv("LANG", "C.UTF-8", 1);
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    RawCliResult result;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    for (auto [stream, text] : {std::pair{out, &result.out}, std::pair{err, &result.err}}) {
        std::rewind(stream);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) text->append(buffer, n);
        std::fclose(stream);
    }
    return result;
}

}  // namespace varnel::testing
#endif
