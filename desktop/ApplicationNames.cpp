/*
 * Gives an executable's file name without its last extension, either from a given path or for the
 * running program.
 */
#include "ApplicationNames.hpp"

#include <QCoreApplication>
#include <QFileInfo>

namespace varnel {

QString executableBaseNameFromPath(const QString& executablePath) {
    return QFileInfo(executablePath).completeBaseName();
}

QString executableBaseName() { return executableBaseNameFromPath(QCoreApplication::applicationFilePath()); }

}  // namespace varnel
