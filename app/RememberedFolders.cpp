#include "RememberedFolders.hpp"

#include <QFileInfo>

#include "ApplicationNames.hpp"
#include "QtPath.hpp"
#include "UserSettings.hpp"

namespace varnel {

namespace {

QString keyOf(FileKind kind) {
    switch (kind) {
        case FileKind::SaveToRead: return QStringLiteral("folders/saveToRead");
        case FileKind::SaveToWrite: return QStringLiteral("folders/saveToWrite");
        case FileKind::PictureToImport: return QStringLiteral("folders/pictureToImport");
        case FileKind::BitmapToExport: return QStringLiteral("folders/bitmapToExport");
    }
    return {};
}

}  // namespace

QString RememberedFolders::folderFor(FileKind kind) const { return userSettings()->value(keyOf(kind)).toString(); }

void RememberedFolders::remember(FileKind kind, const std::filesystem::path& chosenFile) {
    userSettings()->setValue(keyOf(kind), QFileInfo(qStringFromPath(chosenFile)).absolutePath());
}

}  // namespace varnel
