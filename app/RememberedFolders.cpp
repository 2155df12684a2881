#include "RememberedFolders.hpp"

#include <QFileInfo>

#include "ApplicationNames.hpp"
#include "QtPath.hpp"
#include "UserSettings.hpp"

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

}  // namespace

QString RememberedFolders::FolderFor(FileKind kind) const {
    return userSettings()->value(KeyOf(kind)).toString();
}

void RememberedFolders::Remember(FileKind kind, const std::filesystem::path& chosenFile) {
    userSettings()->setValue(KeyOf(kind), QFileInfo(QStringFromPath(chosenFile)).absolutePath());
}

}  // namespace varnel
