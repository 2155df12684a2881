#include "RememberedFolders.hpp"

#include <QFileInfo>
#include <QSettings>
#include <memory>

#include "ApplicationNames.hpp"
#include "QtPath.hpp"

namespace varnel {

namespace {

QString KeyOf(FileKind kind) {
    switch (kind) {
        case FileKind::SaveToRead: return QStringLiteral("folders/saveToRead");
        case FileKind::SaveToWrite: return QStringLiteral("folders/saveToWrite");
        case FileKind::PictureToImport: return QStringLiteral("folders/pictureToImport");
        case FileKind::BitmapToExport: return QStringLiteral("folders/bitmapToExport");
    }
    return {};
}

// Varnel's own settings, named here rather than by the application's
// organisation, which would also move the data folder where the backups of
// saves live.
std::unique_ptr<QSettings> Settings() {
    const QString name = QString::fromLatin1(kApplicationName);
    return std::make_unique<QSettings>(QSettings::defaultFormat(), QSettings::UserScope, name, name);
}

}  // namespace

QString RememberedFolders::FolderFor(FileKind kind) const {
    return Settings()->value(KeyOf(kind)).toString();
}

void RememberedFolders::Remember(FileKind kind, const std::filesystem::path& chosenFile) {
    Settings()->setValue(KeyOf(kind), QFileInfo(QStringFromPath(chosenFile)).absolutePath());
}

}  // namespace varnel
