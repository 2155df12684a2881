#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace varnel::testing {

struct CliResult {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString out;
    QString err;
};

// Runs a built program with no display within its reach, and waits for it
// to end.
inline CliResult RunProgram(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool ended = process.waitForFinished(60000);
    CliResult result;
    if (ended && process.exitStatus() == QProcess::NormalExit) result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// varnel-cli as the build made it (VARNEL_CLI, its path, comes from the build).
inline CliResult RunCli(const QStringList& arguments) { return RunProgram(QStringLiteral(VARNEL_CLI), arguments); }

}  // namespace varnel::testing
