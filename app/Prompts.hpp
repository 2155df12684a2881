#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "convert/ConversionMethod.hpp"
#include "convert/ConversionRule.hpp"
#include "doodle/Doodle.hpp"

namespace varnel {

class Picture;

enum class MessageIcon { None, Warning, Error };

// Work on a file done off the window's thread. It touches no widget, and
// ends early once stop is requested.
using Work = std::function<void(std::stop_token stop)>;
// Whether the user may break the work off: reading may stop half-way, a
// write into a save never may.
enum class Cancel { Allowed, Never };

// What the options dialog was confirmed with.
struct ConversionChoice {
    ConversionOptions options;
    MethodOptions method;
};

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
    // offers the filters in their order, the first chosen, then every file.
    virtual std::optional<std::filesystem::path> askOpenFileName(const std::vector<FileFilter>& filters,
                                                                 const QString& startFolder) = 0;
    // The full path to write, with defaultSuffix added when the user typed
    // none; an existing file is replaced only after the user confirms. The
    // picker opens in startFolder as above.
    virtual std::optional<std::filesystem::path> askSaveFileName(const FileFilter& filter, const QString& defaultSuffix,
                                                                 const QString& startFolder) = 0;
    // A modal box with an OK button only. An empty caption shows the
    // application's name.
    virtual void showMessage(const QString& text, const QString& caption, MessageIcon icon) = 0;
    // Asked before changes are lost: true when the user chose the discard
    // button, false for the keep button, Enter, Escape or the close box.
    virtual bool askToDiscard(const QString& question, const QString& discard, const QString& keep) = 0;
    // The options dialog over the picture: the options and method the user
    // chose, or nothing when the dialog was cancelled.
    virtual std::optional<ConversionChoice> askConversionOptions(const Picture& picture) = 0;
    // The editor window over the doodle: the edited doodle, or nothing when
    // the user cancelled.
    virtual std::optional<Doodle> editDoodle(const Doodle& doodle) = 0;
    // Runs work on a thread of its own and returns once it has ended. The
    // window keeps painting meanwhile but takes nothing from the user; the
    // busy cursor shows at once and, when the work lasts longer than a
    // moment, a small modal window with text, and a "取消" button where
    // cancel is Allowed. False when the user cancelled: the work was asked
    // to stop and has ended, and whatever it did or raised counts for
    // nothing. Otherwise true, and what the work raised is raised here.
    virtual bool waitForWork(const QString& text, Cancel cancel, const Work& work) = 0;
};

}  // namespace varnel
