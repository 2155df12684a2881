#pragma once

#include <QKeySequence>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "MainWindow.hpp"
#include "QtPath.hpp"
#include "ScriptedPrompts.hpp"

namespace varnel::testing {

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where the windows of the tests keep their backups of saves.
inline std::filesystem::path backupFolder() {
    static QTemporaryDir data;
    return pathFromQString(data.filePath(QStringLiteral("backups")));
}

// A window as the user finds it after start-up, the warning dismissed. Its
// commands run as the user starts them, the pickers answered from the script.
struct WindowUnderTest {
    ScriptedPrompts prompts;
    MainWindow dlg{&prompts};

    WindowUnderTest() {
        dlg.setBackupFolder(backupFolder());
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        prompts.messages.clear();
    }
    template <typename T>
    T* child(const char* name) {
        return dlg.findChild<T*>(QString::fromLatin1(name));
    }
    void read(const std::filesystem::path& path) {
        prompts.openAnswers.push_back(path);
        dlg.readFromSave();
    }
    void write(const std::filesystem::path& path) {
        prompts.openAnswers.push_back(path);
        dlg.writeToSave();
    }
    void importPicture(const std::filesystem::path& path) {
        prompts.openAnswers.push_back(path);
        dlg.importFromImage();
    }
    void exportDoodle(const std::filesystem::path& path) {
        prompts.saveAnswers.push_back(path);
        QTest::mouseClick(child<QPushButton>("exportToImage"), Qt::LeftButton);
    }
    // A key as the user presses it: to the focused button, which leaves it
    // to the window.
    void press(QKeySequence::StandardKey key) {
        const QKeyCombination first = QKeySequence(key)[0];
        QWidget* focused = dlg.focusWidget() != nullptr ? dlg.focusWidget() : &dlg;
        QTest::keyClick(focused, first.key(), first.keyboardModifiers());
    }
    // The window holds the doodle and its raster shows it.
    bool shows(const Doodle& doodle) const {
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                const QRgb colour = doodle.isInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                if (dlg.raster().pixel(x, y) != colour) return false;
            }
        }
        return dlg.doodle() == doodle;
    }
};

}  // namespace varnel::testing
