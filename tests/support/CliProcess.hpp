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
    // The user's data folder on Linux: where the backups of saves go. Unless
    // a test gives its own, one that lasts as long as the test program.
    QString dataHome;
    // No byte at or beyond this offset of any file can be written: a disk
    // that fails part-way through a write. 0 for none.
    long long fileSizeLimit = 0;
};

// Runs a built program with no display within its reach, and waits for it
// to end.
inline CliResult RunProgram(const QString& program, const QStringList& arguments, const CliSetting& setting = {}) {
    static QTemporaryDir defaultDataHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       setting.dataHome.isEmpty() ? defaultDataHome.path() : setting.dataHome);
    QProcess process;
    process.setProcessEnvironment(environment);
#ifndef _WIN32
    if (setting.fileSizeLimit > 0) {
        const rlim_t limit = static_cast<rlim_t>(setting.fileSizeLimit);
        process.setChildProcessModifier([limit] {
            // A write beyond the limit then fails with EFBIG instead of ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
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
inline CliResult RunCli(const QStringList& arguments, const CliSetting& setting = {}) {
    return RunProgram(QStringLiteral(VARNEL_CLI), arguments, setting);
}

}  // namespace varnel::testing
