#pragma once

#include <QDialog>
#include <QIcon>
#include <QImage>
#include <memory>

#include "app/Prompts.hpp"
#include "doodle/Doodle.hpp"
#include "platform/File.hpp"
#include "save/SaveLayout.hpp"

class QPainter;
class QPushButton;
class QRadioButton;

namespace varnel {
class FileError;
}

// The main window: the game-pair choice, the commands that move the doodle
// between a save, the window and a picture file, and the doodle itself,
// shown one screen pixel per doodle pixel inside a red frame.
class CVarnelDlg : public QDialog {
    Q_OBJECT

public:
    // Without prompts of its own the window asks the user through real
    // dialogs; tests pass scripted ones.
    explicit CVarnelDlg(varnel::Prompts* prompts = nullptr);
    ~CVarnelDlg() override;

    // Start-up: icon, raster, the back-up warning while the window is still
    // hidden and untitled, then the caption, the game pair and the focus.
    void OnInitDialog();
    // OnInitDialog, then the window centred on the screen, modally.
    int DoModal();

    void DrawDoodle(QPainter& dc);

    const varnel::Doodle& doodle() const { return m_doodle; }
    const QImage& raster() const { return m_raster; }
    varnel::GamePair SelectedGamePair() const;
    void SetFileOpener(varnel::FileOpener openFile) { m_openFile = std::move(openFile); }
    // How the export creates the new picture file, beside the one it replaces.
    void SetFileCreator(varnel::FileCreator createFile) { m_createFile = std::move(createFile); }

    void OnBnClickedReadFromSave();
    void OnBnClickedWriteToSave();
    void OnBnClickedImportFromImage();
    void OnBnClickedExportToImage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RedrawDoodle();
    void ShowMessage(const QString& text);
    void ReportFileError(const varnel::FileError& error);
    std::optional<std::filesystem::path> AskForSaveFile();

    varnel::Doodle m_doodle;
    QIcon m_hIcon;
    QImage m_raster;

    std::unique_ptr<varnel::Prompts> m_ownPrompts;
    varnel::Prompts* m_pPrompts;
    varnel::FileOpener m_openFile;
    varnel::FileCreator m_createFile;

    QPushButton* m_pReadFromSave;
    QPushButton* m_pWriteToSave;
    QPushButton* m_pExportToImage;
    QPushButton* m_pImportFromImage;
    QRadioButton* m_pBlackWhite2;
    QRadioButton* m_pBlackWhite;
};
