#include "QtPath.hpp"

#include <QDir>
#include <QFile>

namespace varnel {

std::filesystem::path pathFromQString(const QString& path) {
#ifdef _WIN32
    // Qt writes / where Windows writes \: messages show the system's form.
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString qStringFromPath(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace varnel
