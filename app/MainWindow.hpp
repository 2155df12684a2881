#pragma once

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>

#include "Prompts.hpp"
#include "doodle/Doodle.hpp"
#include "platform/File.hpp"
#include "save/SaveLayout.hpp"

class QPainter;
class QPushButton;
class QRadioButton;

namespace varnel {

class FileError;
class Picture;

// The main window: the game-pair choice, the commands that move the doodle
// between a save, the window and a picture file, and the doodle itself,
// shown one screen pixel per doodle pixel inside a red frame.
//
// Constructing it is Varnel's start-up: the window is laid out and centred,
// the back-up warning is shown while it is still hidden and untitled, then it
// gets its caption, the game pair and the focus. Showing it is left to the
// caller.
class MainWindow : public QDialog {
    Q_OBJECT

public:
    // Without prompts of its own the window asks the user through real
    // dialogs; tests pass scripted ones.
    explicit MainWindow(Prompts* prompts = nullptr);
    ~MainWindow() override;

    void DrawDoodle(QPainter& painter);

    const Doodle& doodle() const { return m_doodle; }
    // The doodle as the screen shows it.
    const QImage& raster() const { return m_raster; }
    GamePair selectedGamePair() const;
    void setFileOpener(FileOpener openFile) { m_openFile = std::move(openFile); }
    // How the export creates the new picture file, beside the one it replaces.
    void setFileCreator(FileCreator createFile) { m_createFile = std::move(createFile); }
    // Where a write keeps each save as it was; Varnel's data folder unless set.
    void setBackupFolder(std::filesystem::path folder) { m_backupFolder = std::move(folder); }

    // The commands after their pickers: what each does with the file the
    // user chose.
    void readSaveFile(const std::filesystem::path& path);
    void importPictureFile(const std::filesystem::path& path);
    // The options dialog over a picture already held, then the doodle.
    void importPicture(const Picture& picture);

public slots:
    void readFromSave();
    void writeToSave();
    void importFromImage();
    void exportToImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void redrawDoodle();
    void showMessage(const QString& text);
    void reportFileError(const FileError& error);
    std::optional<std::filesystem::path> askForSaveFile();

    Doodle m_doodle;
    QIcon m_icon;
    QImage m_raster;

    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts;
    FileOpener m_openFile;
    FileCreator m_createFile;
    std::filesystem::path m_backupFolder;

    QPushButton* m_readFromSave;
    QPushButton* m_writeToSave;
    QPushButton* m_exportToImage;
    QPushButton* m_importFromImage;
    QRadioButton* m_blackWhite2;
    QRadioButton* m_blackWhite;
};

}  // namespace varnel
