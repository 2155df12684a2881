#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace varnel::testing {

// Points the user's settings at a folder of their own for as long as the
// object lives, so that a test neither reads nor changes the real ones: an
// INI file there on every system, the Windows registry included. Made before
// the first QSettings of the process.
class TemporarySettings {
public:
    TemporarySettings() {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Qt's own dialogs keep theirs in the native format, a file but on Windows.
        for (const auto format : {QSettings::IniFormat, QSettings::NativeFormat}) {
            QSettings::setPath(format, QSettings::UserScope, m_folder.path());
            QSettings::setPath(format, QSettings::SystemScope, m_folder.path());
        }
    }
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

}  // namespace varnel::testing
