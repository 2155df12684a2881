#pragma once

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>

#include "Prompts.hpp"
#include "RememberedFolders.hpp"
#include "doodle/Doodle.hpp"
#include "platform/File.hpp"
#include "save/SaveLayout.hpp"

class QPainter;
class QLabel;
class QPushButton;
class QRadioButton;

namespace varnel {

class FileError;
class Picture;
struct SaveWriteOutcome;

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

    void drawDoodle(QPainter& painter);

    const Doodle& doodle() const { return m_doodle; }
    // The doodle as the screen shows it.
    const QImage& raster() const { return m_raster; }
    GamePair selectedGamePair() const;
    // What the window says of the file last read: its game, or that it is a
    // save of none. Empty once another doodle replaces the one read.
    QString saveStatus() const;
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
    // "未能打开图片！", and on the next line why, where that can be told.
    void showPictureRefused(const Picture& picture);
    // A file named on the command line or dropped on the window, taken as if
    // the user had picked it: a picture, told by its content, is imported,
    // anything else read as a save.
    void openFile(const std::filesystem::path& path);

public slots:
    void readFromSave();
    void writeToSave();
    void importFromImage();
    void exportToImage();
    // The doodle to the clipboard as a 192 x 64 black-and-white picture.
    void copyDoodle();
    // The clipboard's picture through the options dialog, as an import; no
    // picture there does nothing.
    void pasteDoodle();
    // Back to the doodle shown before the last read, import or edit, and
    // again forward: one step.
    void undo();
    // Forward again after an undo; nothing otherwise.
    void redo();
    // The editor window over the doodle; what it gives back replaces the
    // doodle as one step of undo.
    void editDoodle();
    // Escape, the close box and Enter on a radio button end Varnel, but
    // first ask when the doodle shown is stored nowhere.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void redrawDoodle();
    // After a read, an import or an edit has replaced pixels: kept for
    // undo, drawn.
    void doodleReplaced(const Doodle& before);
    void selectGamePair(GamePair pair);
    void showMessage(const QString& text);
    void reportFileError(const FileError& error);
    void showWriteOutcome(const SaveWriteOutcome& outcome);
    // The file the user picks for a kind of file, the picker opening where
    // the last one of that kind was picked.
    std::optional<std::filesystem::path> pickFile(FileKind kind, const std::vector<FileFilter>& filters);

    Doodle m_doodle;
    // What undo brings back: the doodle shown before the last read or import
    // that changed it, and after an undo the one it replaced.
    std::optional<Doodle> m_otherDoodle;
    bool m_undone = false;  // the last step was undone, and may be redone
    // The doodle as last read, written or exported: any other is lost when
    // the window closes.
    Doodle m_stored;
    QIcon m_icon;
    QImage m_raster;

    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts;
    FileOpener m_openFile;
    FileCreator m_createFile;
    std::filesystem::path m_backupFolder;
    RememberedFolders m_folders;

    QPushButton* m_readFromSave;
    QPushButton* m_writeToSave;
    QPushButton* m_exportToImage;
    QPushButton* m_importFromImage;
    QRadioButton* m_blackWhite2;
    QRadioButton* m_blackWhite;
    QLabel* m_saveStatus;
};

}  // namespace varnel
