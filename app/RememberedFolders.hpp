#pragma once

#include <QString>
#include <filesystem>

namespace varnel {

// The kinds of file the window's pickers ask for; each opens where the user
// last chose a file of its kind.
enum class FileKind { SaveToRead, SaveToWrite, PictureToImport, BitmapToExport };

// The folder of the last file chosen for each kind, kept in the user's
// settings (QSettings, organisation and application "Varnel") so that it
// outlasts the program.
class RememberedFolders {
public:
    // Empty while nothing was chosen for the kind yet.
    QString folderFor(FileKind kind) const;
    // Keeps the folder of the chosen file; a relative name counts from the
    // working folder.
    void remember(FileKind kind, const std::filesystem::path& chosenFile);
};

}  // namespace varnel
