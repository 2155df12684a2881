#include "BackupFolder.hpp"

#include <QCoreApplication>
#include <QStandardPaths>

#include "QtPath.hpp"

namespace varnel {

std::filesystem::path SaveBackupFolder() {
#ifdef _WIN32
    // The folder the environment names, as XDG_DATA_HOME does elsewhere;
    // Qt asks the system for its own idea of it.
    if (const QString local = qEnvironmentVariable("LOCALAPPDATA"); !local.isEmpty()) {
        return PathFromQString(local) / PathFromQString(QCoreApplication::applicationName()) / "backups";
    }
#endif
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (data.isEmpty()) return {};
    return PathFromQString(data) / "backups";
}

}  // namespace varnel
