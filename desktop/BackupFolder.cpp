#include "BackupFolder.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include "QtPath.hpp"

namespace varnel {

std::filesystem::path saveBackupFolder() {
#ifdef _WIN32
    // The folder the environment names, as XDG_DATA_HOME does elsewhere;
    // Qt asks the system for its own idea of it.
    if (const QString local = qEnvironmentVariable("LOCALAPPDATA"); !local.isEmpty()) {
        return pathFromQString(local) / pathFromQString(QCoreApplication::applicationName()) / "backups";
    }
#else
    // Without HOME, Qt would put the folder under "/": the user's home from
    // the system's list of users instead.
    if (qEnvironmentVariable("HOME").isEmpty() && !QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME"))) {
        const passwd* user = ::getpwuid(::getuid());
        if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') return {};
        return std::filesystem::path(user->pw_dir) / ".local" / "share" /
               pathFromQString(QCoreApplication::applicationName()) / "backups";
    }
#endif
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (data.isEmpty()) return {};
    return pathFromQString(data) / "backups";
}

}  // namespace varnel
