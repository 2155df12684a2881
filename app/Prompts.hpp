#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "convert/ConversionRule.hpp"

namespace varnel {

class Picture;

enum class MessageIcon { None, Warning, Error };

struct FileFilter {
    QString name;          // "NDS Save Files"
    QStringList patterns;  // {"*.sav", "*.dsv"}
};

// Everything a command asks of the user. The window's commands go through
// this alone, so a test can answer in the user's place.
class Prompts {
public:
    virtual ~Prompts() = default;

    // The full path of an existing file, or nothing when the user cancels.
    // The picker opens in startFolder when it is given and still there, and
    // offers every file after the filter's own.
    virtual std::optional<std::filesystem::path> AskOpenFileName(const FileFilter& filter,
                                                                 const QString& startFolder) = 0;
    // The full path to write, with defaultSuffix added when the user typed
    // none; an existing file is replaced only after the user confirms. The
    // picker opens in startFolder as above.
    virtual std::optional<std::filesystem::path> AskSaveFileName(const FileFilter& filter,
                                                                 const QString& defaultSuffix,
                                                                 const QString& startFolder) = 0;
    // A modal box with an OK button only. An empty caption shows the
    // application's name.
    virtual void ShowMessage(const QString& text, const QString& caption, MessageIcon icon) = 0;
    // The options dialog over the picture: the options the user chose, or
    // nothing when the dialog was cancelled.
    virtual std::optional<ConversionOptions> AskConversionOptions(const Picture& picture) = 0;
};

}  // namespace varnel
