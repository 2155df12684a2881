#include "MainWindow.hpp"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include "ApplicationIcon.hpp"
#include "AuthorCredit.hpp"
#include "BackupFolder.hpp"
#include "DoodleRaster.hpp"
#include "LayoutUnits.hpp"
#include "Picture.hpp"
#include "PictureFormat.hpp"
#include "PictureOpening.hpp"
#include "QtPath.hpp"
#include "QtPrompts.hpp"
#include "Translations.hpp"
#include "WindowTexts.hpp"
#include "export/BitmapFile.hpp"
#include "export/PngFile.hpp"
#include "platform/FileError.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveRead.hpp"
#include "save/SaveWrite.hpp"
#include "save/SaveWriteTexts.hpp"
#include "texts/UserTexts.hpp"
#include "version/Version.hpp"

namespace varnel {

namespace {

// The window's 9-point font: 1.75 pixels to a layout unit across and down.
constexpr LayoutUnits kUnits{7, 14};

constexpr int kClientWidth = kUnits.x(330);
constexpr int kClientHeight = kUnits.y(59);

// The doodle display is no control: a red area with the doodle inside it,
// leaving a 1-pixel frame, in the gap between the two button columns.
constexpr QRect kDoodleFrame(216, 7, kDoodleWidth + 2, kDoodleHeight + 2);
constexpr QPoint kDoodleOrigin(217, 8);
constexpr QRgb kFrameRed = qRgb(255, 0, 0);

//   objectName          x    y   width height
constexpr ControlPlace kReadFromSave{"readFromSave", 67, 12, 54, 12};
constexpr ControlPlace kWriteToSave{"writeToSave", 67, 24, 54, 12};
constexpr ControlPlace kExportToImage{"exportToImage", 235, 12, 54, 12};
constexpr ControlPlace kImportFromImage{"importFromImage", 235, 24, 54, 12};
constexpr ControlPlace kBlackWhite2{"blackWhite2", 0, 6, 36, 12};
constexpr ControlPlace kBlackWhite{"blackWhite", 0, 36, 30, 12};
// Pictures show their 48 x 48 bitmaps whole, at their place's corner.
constexpr ControlPlace kBadgeBlackWhite2{"badgeBlackWhite2", 37, 0, 0, 0};
constexpr ControlPlace kPictureFile{"pictureFile", 293, 11, 0, 0};
constexpr ControlPlace kBadgeBlackWhite{"badgeBlackWhite", 37, 30, 0, 0};
// The game of the save read, or that the file is a save of none, in the free
// strip under the doodle and the buttons, two lines high.
constexpr ControlPlace kSaveStatus{"saveStatus", 67, 43, 258, 16};

// The window's own art is a BMP by name: read as one, without asking every
// image plugin whether it knows the file, which would load them all at
// start-up.
QPixmap readBitmap(const QString& resource) {
    QImageReader reader(resource, "bmp");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QLabel* pictureLabel(QWidget* parent, const QString& resource, const ControlPlace& place) {
    auto* label = new QLabel(parent);
    const QPixmap bitmap = readBitmap(resource);
    label->setPixmap(bitmap);
    label->setObjectName(QLatin1String(place.objectName));
    label->setGeometry(QRect(QPoint(kUnits.x(place.x), kUnits.y(place.y)), bitmap.size()));
    return label;
}

QString caption() {
    return QStringLiteral("Varnel ") + QLatin1String(kCaptionVersion.data(), qsizetype(kCaptionVersion.size())) +
           QStringLiteral("   by ") + QString::fromStdU16String(unscrambleCredit(kScrambledCredit));
}

const FileFilter kSaveFiles{QStringLiteral("NDS Save Files"), {QStringLiteral("*.sav"), QStringLiteral("*.dsv")}};
// A name ending in .png gets a 1-bit PNG file; any other, the BMP file.
const FileFilter kExportedPictures{QStringLiteral("Bitmap"), {QStringLiteral("*.bmp"), QStringLiteral("*.png")}};

constexpr QKeyCombination kEditKey(Qt::ControlModifier, Qt::Key_E);
constexpr QKeyCombination kRedoKey(Qt::ControlModifier, Qt::Key_Y);

QString utf8Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Of several files dropped at once, the first.
std::optional<std::filesystem::path> droppedFile(const QMimeData& data) {
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) return pathFromQString(url.toLocalFile());
    }
    return std::nullopt;
}

}  // namespace

MainWindow::MainWindow(Prompts* prompts)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      m_icon(applicationIcon()),
      m_raster(kDoodleWidth, kDoodleHeight, QImage::Format_RGB32),
      m_prompts(prompts),
      m_openFile(openExistingFile),
      m_createFile(createNewFileOrThrow),
      m_backupFolder(saveBackupFolder()) {
    if (m_prompts == nullptr) {
        m_ownPrompts = std::make_unique<QtPrompts>(this);
        m_prompts = m_ownPrompts.get();
    }
    setFixedSize(kClientWidth, kClientHeight);
    setWindowIcon(m_icon);
    paintDoodle(m_doodle, m_raster);

    // Created in tab order: the four push buttons are the only tab stops.
    m_readFromSave = placeControl(new QPushButton(windowText(windowTexts::kReadFromSave), this), kReadFromSave, kUnits);
    m_writeToSave = placeControl(new QPushButton(windowText(windowTexts::kWriteToSave), this), kWriteToSave, kUnits);
    m_exportToImage =
        placeControl(new QPushButton(windowText(windowTexts::kExportToImage), this), kExportToImage, kUnits);
    m_importFromImage =
        placeControl(new QPushButton(windowText(windowTexts::kImportFromImage), this), kImportFromImage, kUnits);
    pictureLabel(this, QStringLiteral(":/badge_bw2.bmp"), kBadgeBlackWhite2);
    pictureLabel(this, QStringLiteral(":/picture_file.bmp"), kPictureFile);
    pictureLabel(this, QStringLiteral(":/badge_bw.bmp"), kBadgeBlackWhite);
    m_blackWhite2 = placeControl(new QRadioButton(windowText(windowTexts::kBlackWhite2), this), kBlackWhite2, kUnits);
    m_blackWhite = placeControl(new QRadioButton(windowText(windowTexts::kBlackWhite), this), kBlackWhite, kUnits);
    m_saveStatus = placeControl(new QLabel(this), kSaveStatus, kUnits);
    m_saveStatus->setWordWrap(true);
    m_saveStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // No button is the default one, not even for a while: Enter goes to
    // keyPressEvent, which presses the focused button.
    for (QPushButton* button : {m_readFromSave, m_writeToSave, m_exportToImage, m_importFromImage}) {
        button->setAutoDefault(false);
    }
    // A click still focuses a radio button, where Enter then closes the window.
    m_blackWhite2->setFocusPolicy(Qt::ClickFocus);
    m_blackWhite->setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);

    //   button             what it does
    const std::pair<QPushButton*, const char*> tips[] = {
        {m_readFromSave, windowTexts::kReadFromSaveTip},
        {m_writeToSave, windowTexts::kWriteToSaveTip},
        {m_exportToImage, windowTexts::kExportToImageTip},
        {m_importFromImage, windowTexts::kImportFromImageTip},
    };
    for (const auto& [button, tip] : tips) button->setToolTip(windowText(tip));
    // The hand over the doodle, which a double-click edits.
    setMouseTracking(true);

    connect(m_readFromSave, &QPushButton::clicked, this, &MainWindow::readFromSave);
    connect(m_writeToSave, &QPushButton::clicked, this, &MainWindow::writeToSave);
    connect(m_importFromImage, &QPushButton::clicked, this, &MainWindow::importFromImage);
    connect(m_exportToImage, &QPushButton::clicked, this, &MainWindow::exportToImage);

    // Placed before the start-up warning, which centres itself on the window.
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), workArea));

    m_prompts->showMessage(windowText(windowTexts::kBackUpWarning), windowText(windowTexts::kWarningCaption),
                           MessageIcon::Warning);

    setWindowTitle(caption());
    m_blackWhite2->setChecked(true);
    m_readFromSave->setFocus();
}

MainWindow::~MainWindow() = default;

GamePair MainWindow::selectedGamePair() const {
    return m_blackWhite->isChecked() ? GamePair::BlackWhite : GamePair::BlackWhite2;
}

QString MainWindow::saveStatus() const { return m_saveStatus->text(); }

void MainWindow::selectGamePair(GamePair pair) {
    (pair == GamePair::BlackWhite ? m_blackWhite : m_blackWhite2)->setChecked(true);
}

void MainWindow::drawDoodle(QPainter& painter) {
    painter.fillRect(kDoodleFrame, QColor(kFrameRed));
    paintDoodle(m_doodle, m_raster);
    painter.drawImage(kDoodleOrigin, m_raster);
}

void MainWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawDoodle(painter);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused push button; on a radio button it closes the
    // window, the way a dialog with no default button does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
        if (qobject_cast<QRadioButton*>(focusWidget()) != nullptr) {
            done(QDialog::Accepted);
            return;
        }
    }
    if (event->keyCombination() == kEditKey) {
        editDoodle();
    } else if (event->matches(QKeySequence::Copy)) {
        copyDoodle();
    } else if (event->matches(QKeySequence::Paste)) {
        pasteDoodle();
    } else if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->keyCombination() == kRedoKey) {
        redo();
    } else {
        QDialog::keyPressEvent(event);
    }
}

void MainWindow::done(int result) {
    if (m_doodle != m_stored &&
        !m_prompts->askToDiscard(windowText(windowTexts::kDiscardAndQuit), windowText(windowTexts::kQuit),
                                 windowText(windowTexts::kCancel))) {
        return;
    }
    QDialog::done(result);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (kDoodleFrame.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), windowText(windowTexts::kDoodleFrameTip), this, kDoodleFrame);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QDialog::event(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (kDoodleFrame.contains(event->position().toPoint())) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    QDialog::mouseMoveEvent(event);
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (kDoodleFrame.contains(event->position().toPoint())) editDoodle();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (!kDoodleFrame.contains(event->pos())) return;
    // The window's shortcuts, shown beside their commands so they can be found.
    QMenu menu(this);
    menu.addAction(windowText(windowTexts::kEditDoodleMenu), QKeySequence(kEditKey), this, &MainWindow::editDoodle);
    menu.addSeparator();
    menu.addAction(windowText(windowTexts::kCopy), QKeySequence::Copy, this, &MainWindow::copyDoodle);
    menu.addAction(windowText(windowTexts::kPaste), QKeySequence::Paste, this, &MainWindow::pasteDoodle);
    menu.addSeparator();
    menu.addAction(windowText(windowTexts::kUndo), QKeySequence::Undo, this, &MainWindow::undo)
        ->setEnabled(m_otherDoodle && !m_undone);
    menu.addAction(windowText(windowTexts::kRedo), QKeySequence(kRedoKey), this, &MainWindow::redo)
        ->setEnabled(m_undone);
    menu.exec(event->globalPos());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Not while a dialog or message box of the window waits for the user.
    const QWidget* modal = QApplication::activeModalWidget();
    if ((modal == nullptr || modal == this) && droppedFile(*event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const auto path = droppedFile(*event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    // Opened once the drop is over, so that the program the file came from
    // is not kept waiting while the user answers the window.
    QTimer::singleShot(0, this, [this, path = *path] { openFile(path); });
}

void MainWindow::redrawDoodle() {
    // Drawn now, not at the next paint, so the raster always holds the doodle.
    repaint(kDoodleFrame);
}

void MainWindow::doodleReplaced(const Doodle& before) {
    m_saveStatus->clear();
    if (m_doodle != before) {
        m_otherDoodle = before;
        m_undone = false;
    }
    redrawDoodle();
}

void MainWindow::undo() {
    if (!m_otherDoodle) return;
    std::swap(m_doodle, *m_otherDoodle);
    m_undone = !m_undone;
    redrawDoodle();
}

void MainWindow::redo() {
    if (m_undone) undo();
}

void MainWindow::editDoodle() {
    const auto edited = m_prompts->editDoodle(m_doodle);
    if (!edited) return;
    const Doodle before = m_doodle;
    m_doodle = *edited;
    doodleReplaced(before);
}

void MainWindow::copyDoodle() {
    QImage picture(kDoodleWidth, kDoodleHeight, QImage::Format_RGB32);
    paintDoodle(m_doodle, picture);
    QGuiApplication::clipboard()->setImage(picture);
}

void MainWindow::pasteDoodle() {
    const QMimeData* const pasted = QGuiApplication::clipboard()->mimeData();
    if (pasted == nullptr || !pasted->hasImage()) return;
    // Decoded and held as a loaded picture is, within the same budget; one
    // that cannot be is refused as a picture file that cannot be opened is.
    const Picture picture = Picture::pasted(*pasted);
    if (picture.isNull()) {
        showPictureRefused(picture);
        return;
    }
    importPicture(picture);
}

void MainWindow::showPictureRefused(const Picture& picture) { showMessage(pictureRefusedText(picture)); }

void MainWindow::showMessage(const QString& text) { m_prompts->showMessage(text, QString(), MessageIcon::None); }

void MainWindow::reportFileError(const FileError& error) {
    m_prompts->showMessage(QString::fromStdString(describeFileError(error)), QString(), MessageIcon::Error);
}

std::optional<std::filesystem::path> MainWindow::pickFile(FileKind kind, const std::vector<FileFilter>& filters) {
    auto path = m_prompts->askOpenFileName(filters, m_folders.folderFor(kind));
    if (path) m_folders.remember(kind, *path);
    return path;
}

void MainWindow::openFile(const std::filesystem::path& path) {
    // Telling a picture from a save reads the file too, which a slow disk
    // makes long.
    bool picture = false;
    if (!m_prompts->waitForWork(userText(kOpeningFile), Cancel::Allowed,
                                [&](std::stop_token) { picture = isPictureFile(path); })) {
        return;
    }
    if (picture) {
        m_folders.remember(FileKind::PictureToImport, path);
        importPictureFile(path);
    } else {
        m_folders.remember(FileKind::SaveToRead, path);
        readSaveFile(path);
    }
}

void MainWindow::readFromSave() {
    const auto path = pickFile(FileKind::SaveToRead, {kSaveFiles});
    if (!path) return;
    readSaveFile(*path);
}

void MainWindow::readSaveFile(const std::filesystem::path& path) {
    const Doodle before = m_doodle;
    // Read into a copy, which the window takes over when the reading ends:
    // meanwhile it paints the doodle it has.
    Doodle read = m_doodle;
    bool opened = false;
    std::vector<GamePair> games;
    try {
        m_prompts->waitForWork(userText(kReadingSave), Cancel::Never, [&](std::stop_token) {
            const auto file = m_openFile(path, FileAccess::Read);
            if (!file) return;
            opened = true;
            SaveRead contents = readSave(*file);
            read = contents.doodle;
            games = std::move(contents.games);
        });
    } catch (const FileError& error) {
        // The file is closed by now. The block is decoded only once all of it
        // has been read, so the doodle changes only when a later step failed.
        if (read != before) m_stored = read;
        m_doodle = read;
        doodleReplaced(before);
        reportFileError(error);
        return;
    }
    if (!opened) {
        showMessage(userText(kCannotOpenFile));
        return;
    }
    m_doodle = read;
    m_stored = read;
    // A save of one game pair selects that pair, so that writing the doodle
    // back is not refused; any other file, and a save of an earlier game,
    // which is written as its own game, leave the choice.
    if (games.size() == 1 && !hasGeneralBlock(games.front())) selectGamePair(games.front());
    doodleReplaced(before);
    m_saveStatus->setText(
        games.empty() ? userText(kNotASaveShown)
                      : utf8Text(withArguments(translated(kGameOfSave), {translated(gameName(games.front()))})));
}

void MainWindow::writeToSave() {
    m_prompts->showMessage(windowText(windowTexts::kWriteWarning), windowText(windowTexts::kWarningCaption),
                           MessageIcon::Warning);
    const auto path = pickFile(FileKind::SaveToWrite, {kSaveFiles});
    if (!path) return;
    // Taken now: the user can change neither while the work goes on.
    const SaveWriteRequest request{*path, m_doodle, selectedGamePair(), m_backupFolder, m_openFile, {}, true};
    SaveWriteOutcome outcome;
    m_prompts->waitForWork(userText(kWritingSave), Cancel::Never,
                           [&](std::stop_token) { outcome = writeDoodleToSaveFile(request); });
    if (outcome.result == SaveWriteOutcome::Result::Written) m_stored = request.doodle;
    showWriteOutcome(outcome);
}

void MainWindow::showWriteOutcome(const SaveWriteOutcome& outcome) {
    using Result = SaveWriteOutcome::Result;
    // After Written both copies are on the disk, and the save stays open, and
    // locked, while the user reads of it.
    const QString text = utf8Text(writeOutcomeText(outcome, translated(kChooseThePair)).joined());
    // A failure of the file layer is shown as reportFileError() shows one.
    const bool fileFailed = outcome.result == Result::Failed || outcome.result == Result::PartlyWritten ||
                            (outcome.result == Result::CannotOpen && outcome.error);
    m_prompts->showMessage(text, QString(), fileFailed ? MessageIcon::Error : MessageIcon::None);
}

void MainWindow::importFromImage() {
    const auto path = pickFile(FileKind::PictureToImport, pictureFileFilters());
    if (!path) return;
    importPictureFile(*path);
}

void MainWindow::importPictureFile(const std::filesystem::path& path) {
    Picture picture;
    if (loadPictureFile(*m_prompts, path, m_openFile, picture)) importPicture(picture);
}

void MainWindow::importPicture(const Picture& picture) {
    const auto choice = m_prompts->askConversionOptions(picture);
    if (!choice) return;
    // The preview's own conversion, with the final options and no drag.
    const Doodle before = m_doodle;
    convertPicture(picture.view(), picture.pyramid(), choice->options, choice->method, m_doodle);
    doodleReplaced(before);
}

void MainWindow::exportToImage() {
    // The picker asks before an existing file is replaced.
    const auto path = m_prompts->askSaveFileName(kExportedPictures, QStringLiteral("bmp"),
                                                 m_folders.folderFor(FileKind::BitmapToExport));
    if (!path) return;
    m_folders.remember(FileKind::BitmapToExport, *path);
    // A slow disk may take long to flush the file; the window paints on.
    const Doodle doodle = m_doodle;
    try {
        m_prompts->waitForWork(userText(kExportingPicture), Cancel::Never,
                               [&](std::stop_token) { writeDoodleFile(doodle, *path, m_createFile); });
    } catch (const FileError&) {
        showMessage(userText(kExportFailed));
        return;
    }
    m_stored = doodle;
    showMessage(userText(kExportDone));
}

}  // namespace varnel
