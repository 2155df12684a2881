#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "BackgroundWork.hpp"
#include "MainWindow.hpp"
#include "Picture.hpp"
#include "ProgressWindow.hpp"
#include "QtPath.hpp"
#include "QtPrompts.hpp"
#include "ScriptedPrompts.hpp"
#include "TemporarySettings.hpp"
#include "WindowUnderTest.hpp"
#include "save/SaveWriter.hpp"
#include "support/MemoryFile.hpp"
#include "support/SlowFile.hpp"
#include "support/SyntheticSave.hpp"

using namespace varnel;
using varnel::testing::ScriptedPrompts;
using varnel::testing::testDoodle;
using varnel::testing::writeBytes;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(varnel::GamePair)

namespace {

const QString kCannotOpen = QStringLiteral("未能打开文件！此文件可能正在被其它程序使用！");
const QString kCannotOpenPicture = QStringLiteral("未能打开图片！");
const QString kWriteDone = QStringLiteral("已成功导入！");
// A write's message names the game written for.
const QString kWrittenForBlackWhite2 = kWriteDone + QStringLiteral("\n游戏：黑2/白2");

// A picture another program put on the clipboard, as the platform hands it:
// encoded bytes, which Qt decodes, with its readers, when a picture is asked
// for.
class EncodedPicture final : public QMimeData {
public:
    explicit EncodedPicture(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    QStringList formats() const override { return {QStringLiteral("application/x-qt-image")}; }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (!hasFormat(format)) return {};
        return QImage::fromData(m_bytes);
    }

private:
    QByteArray m_bytes;
};

// A save of the pair as the game leaves it, holding the doodle.
Bytes saveOf(GamePair pair, const Doodle& doodle) {
    Bytes save = testing::makeSyntheticSave(pair, 5);
    testing::MemoryFile file(save);
    writeDoodleToSave(file, doodle, pair);
    return save;
}

// The doodle as a picture, black ink on white paper, drawn here pixel by pixel.
QImage pictureOf(const Doodle& doodle) {
    QImage image(kDoodleWidth, kDoodleHeight, QImage::Format_RGB32);
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y)
            image.setPixel(x, y, doodle.isInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return image;
}

Doodle inverted(Doodle doodle) {
    for (auto& pixel : doodle.pixels) pixel = pixel == 0 ? 1 : 0;
    return doodle;
}

bool isBusy() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts the paints of a widget while armed, and lets the reads of a slow
// file through at the first.
class PaintWatch final : public QObject {
public:
    PaintWatch(QWidget& widget, testing::ReadGate& gate) : m_gate(gate) { widget.installEventFilter(this); }
    void arm() { m_armed = true; }
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (m_armed && event->type() == QEvent::Paint && paints++ == 0) m_gate.open();
        return false;
    }

private:
    testing::ReadGate& m_gate;
    bool m_armed = false;
};

// Accepts the options dialog with the given options, whatever the picture.
void acceptWith(ScriptedPrompts& prompts, ConversionOptions options = {}) {
    prompts.answerOptions = [options](const Picture&) { return options; };
}

}  // namespace

class WindowConveniencesTest : public QObject {
    Q_OBJECT

    testing::TemporarySettings m_settings;
    QTemporaryDir m_dir;

    fs::path path(const QString& name) const { return pathFromQString(m_dir.filePath(name)); }
    QString folderNamed(const QString& name) const {
        QDir(m_dir.path()).mkpath(name);
        return m_dir.filePath(name);
    }

    using Window = testing::WindowUnderTest;

private slots:
    void initTestCase() {
        // Anything that still reaches for the user's own folders finds Qt's test ones.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init() {
        QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Varnel"), QStringLiteral("Varnel"))
            .clear();
        QGuiApplication::clipboard()->clear();
    }

    void opensAFileByNameAsIfPicked() {
        writeBytes(path(QStringLiteral("game.sav")), saveOf(GamePair::BlackWhite, testDoodle()));
        // A picture is told by its content, whatever its name.
        QVERIFY(pictureOf(testDoodle()).save(m_dir.filePath(QStringLiteral("picture.sav")), "PNG"));
        QVERIFY(pictureOf(testDoodle()).save(m_dir.filePath(QStringLiteral("picture.bmp")), "BMP"));
        writeBytes(path(QStringLiteral("broken.png")), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
        writeBytes(path(QStringLiteral("notes.png")), saveOf(GamePair::BlackWhite, testDoodle()));
        const struct {
            const char* name;
            int optionDialogs;
            QString message;  // empty: none
            bool readTheDoodle;
        } cases[] = {
            {"game.sav", 0, {}, true},
            {"picture.sav", 1, {}, true},
            {"picture.bmp", 1, {}, true},
            {"broken.png", 0, kCannotOpenPicture, false},
            {"notes.png", 0, {}, true},  // no picture inside: read as a save
            {"missing.png", 0, kCannotOpen, false},
        };
        for (const auto& c : cases) {
            Window w;
            acceptWith(w.prompts);
            w.dlg.openFile(path(QString::fromUtf8(c.name)));
            QVERIFY2(w.prompts.optionDialogs == c.optionDialogs, c.name);
            QVERIFY2(w.prompts.messages.size() == (c.message.isEmpty() ? 0u : 1u), c.name);
            if (!c.message.isEmpty()) {
                QVERIFY2(w.prompts.messages[0].text == c.message, c.name);
                QVERIFY(w.prompts.messages[0].caption.isEmpty());
            }
            QVERIFY2(w.shows(c.readTheDoodle ? testDoodle() : Doodle{}), c.name);
            // Telling a picture from a save reads the file, off the window's thread.
            QVERIFY2(!w.prompts.waits.empty() && w.prompts.waits[0].text == QStringLiteral("正在打开文件…"), c.name);
        }
        // Cancelled while the file is being told: as if nothing had been picked.
        Window w;
        acceptWith(w.prompts);
        w.prompts.whileWorking = [](BackgroundWork& work) { work.stop(); };
        w.dlg.openFile(path(QStringLiteral("picture.sav")));
        QCOMPARE(w.prompts.waits.size(), std::size_t{1});
        QCOMPARE(w.prompts.optionDialogs, 0);
        QVERIFY(w.prompts.messages.empty());
        QVERIFY(w.shows(Doodle{}));
    }

    void aDroppedFileOpensAsByName() {
        writeBytes(path(QStringLiteral("dropped.sav")), saveOf(GamePair::BlackWhite2, testDoodle()));
        QVERIFY(pictureOf(inverted(testDoodle())).save(m_dir.filePath(QStringLiteral("dropped.png"))));
        Window w;
        acceptWith(w.prompts);
        const auto drop = [&w](const QMimeData& data) {
            QDragEnterEvent enter(QPoint(300, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w.dlg, &enter);
            if (!enter.isAccepted()) return false;
            QDropEvent dropped(QPointF(300, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&w.dlg, &dropped);
            return dropped.isAccepted();
        };

        QMimeData two;  // of several files, the first
        two.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("dropped.sav"))),
                     QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("dropped.png")))});
        QVERIFY(drop(two));
        QTRY_VERIFY(w.shows(testDoodle()));
        QCOMPARE(w.prompts.optionDialogs, 0);

        QMimeData picture;
        picture.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("dropped.png")))});
        QVERIFY(drop(picture));
        QTRY_COMPARE(w.prompts.optionDialogs, 1);
        QVERIFY(w.shows(inverted(testDoodle())));

        QMimeData text;
        text.setText(m_dir.filePath(QStringLiteral("dropped.sav")));
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.org/dropped.sav"))});
        QVERIFY(!drop(text));
        QVERIFY(!drop(web));
        QTest::qWait(10);
        QVERIFY(w.shows(inverted(testDoodle())));
        QVERIFY(w.prompts.messages.empty());
    }

    void eachPickerStartsWhereItsKindWasLastPicked() {
        const QString reads = folderNamed(QStringLiteral("saves read"));
        const QString writes = folderNamed(QStringLiteral("saves written"));
        const QString pictures = folderNamed(QStringLiteral("pictures"));
        const QString exports = folderNamed(QStringLiteral("exports"));
        const QString named = folderNamed(QStringLiteral("named"));
        writeBytes(pathFromQString(reads + QStringLiteral("/a.sav")), saveOf(GamePair::BlackWhite2, testDoodle()));
        writeBytes(pathFromQString(writes + QStringLiteral("/b.sav")), saveOf(GamePair::BlackWhite2, {}));
        QVERIFY(pictureOf(testDoodle()).save(pictures + QStringLiteral("/c.png")));
        QVERIFY(pictureOf(testDoodle()).save(named + QStringLiteral("/d.png")));
        {
            Window w;
            w.read(pathFromQString(reads + QStringLiteral("/a.sav")));
            w.prompts.openAnswers.push_back(pathFromQString(writes + QStringLiteral("/b.sav")));
            w.dlg.writeToSave();
            w.importPicture(pathFromQString(pictures + QStringLiteral("/c.png")));
            w.prompts.saveAnswers.push_back(pathFromQString(exports + QStringLiteral("/e.bmp")));
            w.dlg.exportToImage();
            QCOMPARE(w.prompts.openFolders, std::vector<QString>(3));
            QCOMPARE(w.prompts.saveFolders, std::vector<QString>{QString()});
            w.dlg.readFromSave();  // cancelled: what was remembered stays
            QCOMPARE(w.prompts.openFolders.back(), reads);
        }
        {
            Window w;  // as after a restart
            w.dlg.readFromSave();
            w.dlg.writeToSave();
            w.dlg.importFromImage();
            w.dlg.exportToImage();
            QCOMPARE(w.prompts.openFolders, (std::vector<QString>{reads, writes, pictures}));
            QCOMPARE(w.prompts.saveFolders, std::vector<QString>{exports});

            // A file opened by name counts as picked, for its kind.
            w.dlg.openFile(pathFromQString(named + QStringLiteral("/d.png")));
            w.dlg.importFromImage();
            w.dlg.readFromSave();
            QCOMPARE(w.prompts.openFolders.at(3), named);
            QCOMPARE(w.prompts.openFolders.at(4), reads);
        }
        const QSettings settings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Varnel"),
                                 QStringLiteral("Varnel"));
        QVERIFY2(settings.fileName().startsWith(m_settings.folder()), qPrintable(settings.fileName()));
        QVERIFY(QFile::exists(settings.fileName()));
    }

    void theRealPickersOfferEveryFileAfterTheirOwnAndStartInTheFolder() {
        QWidget owner;
        QtPrompts prompts(&owner);
        struct Seen {
            QStringList filters;
            QString folder;
        };
        const auto look = [](auto ask) {
            Seen seen;
            QTimer::singleShot(0, [&seen] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog != nullptr);
                seen = {dialog->nameFilters(), dialog->directory().absolutePath()};
                dialog->reject();
            });
            const std::optional<fs::path> chosen = ask();
            return chosen ? Seen{} : seen;
        };
        const FileFilter saves{QStringLiteral("NDS Save Files"), {QStringLiteral("*.sav"), QStringLiteral("*.dsv")}};
        const FileFilter bitmaps{QStringLiteral("Bitmap"), {QStringLiteral("*.bmp")}};
        const QString folder = folderNamed(QStringLiteral("start here"));

        const Seen open = look([&] { return prompts.askOpenFileName({saves}, folder); });
        QCOMPARE(open.filters,
                 QStringList({QStringLiteral("NDS Save Files (*.sav *.dsv)"), QStringLiteral("所有文件 (*)")}));
        QCOMPARE(open.folder, folder);
        const Seen save = look([&] { return prompts.askSaveFileName(bitmaps, QStringLiteral("bmp"), folder); });
        QCOMPARE(save.filters, QStringList({QStringLiteral("Bitmap (*.bmp)")}));
        QCOMPARE(save.folder, folder);
        // A folder that is gone is not insisted on.
        const Seen gone =
            look([&] { return prompts.askOpenFileName({saves}, m_dir.filePath(QStringLiteral("gone"))); });
        QVERIFY(!gone.folder.isEmpty());
        QVERIFY(gone.folder != m_dir.filePath(QStringLiteral("gone")));
    }

    void readingASaveSelectsItsGamePair_data() {
        QTest::addColumn<Bytes>("content");
        QTest::addColumn<GamePair>("before");
        QTest::addColumn<GamePair>("after");
        Bytes cut = saveOf(GamePair::BlackWhite, testDoodle());
        cut.resize(0x40000);
        QTest::newRow("黑/白 save") << saveOf(GamePair::BlackWhite, testDoodle()) << GamePair::BlackWhite2
                                    << GamePair::BlackWhite;
        QTest::newRow("黑2/白2 save") << saveOf(GamePair::BlackWhite2, testDoodle()) << GamePair::BlackWhite
                                      << GamePair::BlackWhite2;
        QTest::newRow("黑2/白2 dsv") << testing::withDsvFooter(saveOf(GamePair::BlackWhite2, testDoodle()))
                                     << GamePair::BlackWhite << GamePair::BlackWhite2;
        QTest::newRow("no save, 黑/白 selected")
            << Bytes(0x80000, 0x00) << GamePair::BlackWhite << GamePair::BlackWhite;
        QTest::newRow("no save, 黑2/白2 selected")
            << Bytes(0x80000, 0xFF) << GamePair::BlackWhite2 << GamePair::BlackWhite2;
        QTest::newRow("黑/白 save cut short") << cut << GamePair::BlackWhite2 << GamePair::BlackWhite2;
    }

    void readingASaveSelectsItsGamePair() {
        QFETCH(Bytes, content);
        QFETCH(GamePair, before);
        QFETCH(GamePair, after);
        writeBytes(path(QStringLiteral("pair.sav")), content);
        Window w;
        if (before == GamePair::BlackWhite) {
            QTest::mouseClick(w.dlg.findChild<QRadioButton*>(QStringLiteral("blackWhite")), Qt::LeftButton);
        }
        w.read(path(QStringLiteral("pair.sav")));
        QVERIFY(w.dlg.selectedGamePair() == after);
        QCOMPARE(w.dlg.findChild<QRadioButton*>(QStringLiteral("blackWhite"))->isChecked(),
                 after == GamePair::BlackWhite);
        QCOMPARE(w.dlg.findChild<QRadioButton*>(QStringLiteral("blackWhite2"))->isChecked(),
                 after == GamePair::BlackWhite2);
        QVERIFY(w.prompts.messages.empty());
        if (before != after) {
            // So writing the doodle back is not refused.
            w.prompts.openAnswers.push_back(path(QStringLiteral("pair.sav")));
            w.dlg.writeToSave();
            QVERIFY(w.prompts.messages.back().text.startsWith(kWriteDone + QStringLiteral("\n游戏：")));
        }
    }

    void copyPutsTheDoodleOnTheClipboardAndPasteBringsItBack() {
        writeBytes(path(QStringLiteral("copied.sav")), saveOf(GamePair::BlackWhite2, testDoodle()));
        Window w;
        w.read(path(QStringLiteral("copied.sav")));
        w.press(QKeySequence::Copy);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(kDoodleWidth, kDoodleHeight));
        QVERIFY(copied.convertToFormat(QImage::Format_RGB32) == pictureOf(testDoodle()));
        QVERIFY(w.prompts.messages.empty());

        Window other;
        acceptWith(other.prompts);
        other.press(QKeySequence::Paste);
        QCOMPARE(other.prompts.optionDialogs, 1);
        QVERIFY(other.shows(testDoodle()));
    }

    void pasteIsAnImportOfTheClipboardsPicture() {
        // Transparent pixels keep the colours stored under them: a loaded
        // picture is classified by those, and so is a pasted one.
        QImage picture(60, 40, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const int alpha = (x / 6 + y / 5) % 3 == 0 ? 0 : (x * 4) % 256;
                picture.setPixel(x, y, qRgba((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256, alpha));
            }
        }
        QVERIFY(picture.save(m_dir.filePath(QStringLiteral("pasted.png"))));
        ConversionOptions options;
        options.thresholdLow = 300;
        options.thresholdHigh = 420;
        options.offsetX = -30;
        options.offsetY = -6;
        options.scale = 2.5f;

        Window w;
        std::vector<QImage> seen;  // the picture each options dialog was given
        w.prompts.answerOptions = [&seen, options](const Picture& given) {
            QImage held(given.width(), given.height(), QImage::Format_ARGB32);
            for (int y = 0; y < given.height(); ++y) {
                for (int x = 0; x < given.width(); ++x) held.setPixel(x, y, given.colourAt(x, y));
            }
            seen.push_back(held);
            return options;
        };
        w.importPicture(path(QStringLiteral("pasted.png")));
        const Doodle imported = w.dlg.doodle();
        QVERIFY(imported != Doodle{});

        Window fresh;
        fresh.prompts.answerOptions = w.prompts.answerOptions;
        QGuiApplication::clipboard()->setImage(QImage(m_dir.filePath(QStringLiteral("pasted.png"))));
        fresh.press(QKeySequence::Paste);
        QCOMPARE(seen.size(), std::size_t{2});
        QVERIFY(seen[1] == seen[0]);
        QVERIFY(fresh.shows(imported));
    }

    void aLargePastedPictureIsTakenAsTheSameFileIsAndOnePastTheBudgetIsRefusedWithWhy() {
        // As Qt starts: its own limit for one picture, which a load raises.
        QImageReader::setAllocationLimit(128);
        // 5900 x 5900: past that limit, within the budget of a picture file.
        QByteArray large;
        {
            QImage picture(5900, 5900, QImage::Format_RGB32);
            picture.fill(qRgb(20, 20, 20));
            QBuffer buffer(&large);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(picture.save(&buffer, "png"));
        }
        Window w;
        acceptWith(w.prompts);
        QGuiApplication::clipboard()->setMimeData(new EncodedPicture(large));
        w.press(QKeySequence::Paste);
        QCOMPARE(w.prompts.optionDialogs, 1);
        QVERIFY(w.prompts.messages.empty());
        QVERIFY(w.dlg.doodle() != Doodle{});

        // A BMP header declaring 40000 x 40000 pixels of 24 bits: 6.4 GB held.
        QByteArray huge(54, '\0');
        const auto put32 = [&huge](int at, std::uint32_t value) {
            for (int i = 0; i < 4; ++i) huge[at + i] = char((value >> (8 * i)) & 0xFF);
        };
        huge[0] = 'B';
        huge[1] = 'M';
        put32(2, 54);
        put32(10, 54);
        put32(14, 40);
        put32(18, 40000);
        put32(22, 40000);
        huge[26] = 1;
        huge[28] = 24;
        QGuiApplication::clipboard()->setMimeData(new EncodedPicture(huge));
        w.press(QKeySequence::Paste);
        QCOMPARE(w.prompts.optionDialogs, 1);
        QCOMPARE(w.prompts.messages.size(), std::size_t{1});
        QCOMPARE(w.prompts.messages.back().text,
                 kCannotOpenPicture + QStringLiteral("\n图片无法读取，或打开它所需的内存超过 1024 MB。"));
    }

    void pasteWithoutAPictureDoesNothing() {
        writeBytes(path(QStringLiteral("kept.sav")), saveOf(GamePair::BlackWhite2, testDoodle()));
        Window w;
        acceptWith(w.prompts);
        w.read(path(QStringLiteral("kept.sav")));
        w.press(QKeySequence::Paste);  // an empty clipboard
        QGuiApplication::clipboard()->setText(QStringLiteral("涂鸦"));
        w.press(QKeySequence::Paste);
        QCOMPARE(w.prompts.optionDialogs, 0);
        QVERIFY(w.prompts.messages.empty());
        QVERIFY(w.shows(testDoodle()));
    }

    void undoSwapsWithTheDoodleBeforeTheLastReadOrImport() {
        writeBytes(path(QStringLiteral("first.sav")), saveOf(GamePair::BlackWhite2, testDoodle()));
        writeBytes(path(QStringLiteral("target.sav")), saveOf(GamePair::BlackWhite2, {}));
        QVERIFY(pictureOf(inverted(testDoodle())).save(m_dir.filePath(QStringLiteral("second.png"))));
        const Doodle first = testDoodle();
        const Doodle second = inverted(testDoodle());

        Window w;
        w.press(QKeySequence::Undo);  // nothing to undo yet
        QVERIFY(w.shows(Doodle{}));
        w.read(path(QStringLiteral("first.sav")));
        w.press(QKeySequence::Undo);  // after a read
        QVERIFY(w.shows(Doodle{}));
        w.press(QKeySequence::Undo);  // and again: redone
        QVERIFY(w.shows(first));

        acceptWith(w.prompts);
        w.importPicture(path(QStringLiteral("second.png")));
        QVERIFY(w.shows(second));
        w.press(QKeySequence::Undo);  // after an import
        QVERIFY(w.shows(first));
        w.press(QKeySequence::Undo);
        QVERIFY(w.shows(second));

        // Writing and exporting change files, not the doodle: no step of
        // their own. Nor is a cancelled import or a read that could not open.
        w.prompts.openAnswers.push_back(path(QStringLiteral("target.sav")));
        w.dlg.writeToSave();
        QCOMPARE(w.prompts.messages.back().text, kWrittenForBlackWhite2);
        w.prompts.saveAnswers.push_back(path(QStringLiteral("export.bmp")));
        w.dlg.exportToImage();
        w.prompts.answerOptions = nullptr;
        w.importPicture(path(QStringLiteral("second.png")));
        w.read(path(QStringLiteral("missing.sav")));
        QCOMPARE(w.prompts.messages.back().text, kCannotOpen);
        w.press(QKeySequence::Undo);
        QVERIFY(w.shows(first));
    }

    void theCursorIsBusyWhileFilesAreWorkedOnAndNeverWhileTheUserIsAsked() {
        writeBytes(path(QStringLiteral("busy.sav")), saveOf(GamePair::BlackWhite2, testDoodle()));
        writeBytes(path(QStringLiteral("other.sav")), saveOf(GamePair::BlackWhite, testDoodle()));
        Window w;
        std::vector<bool> busyWhenOpening;
        w.dlg.setFileOpener([&busyWhenOpening](const fs::path& path, FileAccess access) {
            busyWhenOpening.push_back(isBusy());
            return openExistingFile(path, access);
        });
        w.dlg.setFileCreator([&busyWhenOpening](const fs::path& path) {
            busyWhenOpening.push_back(isBusy());
            return createNewFile(path);
        });
        bool askedWhileBusy = false;
        w.prompts.onMessage = [&askedWhileBusy](const testing::ShownMessage&) {
            askedWhileBusy = askedWhileBusy || QGuiApplication::overrideCursor() != nullptr;
        };

        w.read(path(QStringLiteral("busy.sav")));
        w.read(path(QStringLiteral("missing.sav")));
        for (const char* target : {"busy.sav", "missing.sav", "other.sav"}) {  // done, cannot open, refused
            w.prompts.openAnswers.push_back(path(QString::fromLatin1(target)));
            w.dlg.writeToSave();
        }
        w.prompts.saveAnswers.push_back(path(QStringLiteral("busy.bmp")));
        w.dlg.exportToImage();
        QCOMPARE(busyWhenOpening, std::vector<bool>(6, true));
        QCOMPARE(w.prompts.messages.size(), std::size_t{8});
        QVERIFY(!askedWhileBusy);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // A file error is reported with the normal cursor back.
        Bytes bytes = saveOf(GamePair::BlackWhite2, testDoodle());
        w.dlg.setFileOpener(testing::FaultyFile::opener(bytes, 2));
        w.read("/saves/failing.sav");
        QVERIFY(w.prompts.messages.back().icon == MessageIcon::Error);
        QVERIFY(!askedWhileBusy);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }
    // On a disk so slow that the file work hangs, the window still paints,
    // under the busy cursor, and the work runs off the window's thread;
    // once the disk answers, each command ends as it always has.
    void aSlowFileLeavesTheWindowPainting() {
        writeBytes(path(QStringLiteral("game.sav")), saveOf(GamePair::BlackWhite2, testDoodle()));
        writeBytes(path(QStringLiteral("target.sav")), saveOf(GamePair::BlackWhite2, testDoodle()));
        QVERIFY(pictureOf(testDoodle()).save(m_dir.filePath(QStringLiteral("slow.png"))));
        const struct {
            const char* what;
            const char* file;
            QString text;
            Cancel cancel;
            std::vector<QString> messages;  // after the write's warning
        } cases[] = {
            {"import a picture", "slow.png", QStringLiteral("正在打开图片…"), Cancel::Allowed, {}},
            {"read a save", "game.sav", QStringLiteral("正在读取存档…"), Cancel::Never, {}},
            {"write a save", "target.sav", QStringLiteral("正在写入存档…"), Cancel::Never, {kWrittenForBlackWhite2}},
        };
        for (const auto& c : cases) {
            Window w;
            acceptWith(w.prompts);
            testing::ReadGate gate;
            w.dlg.setFileOpener(testing::SlowFile::opener(gate));
            PaintWatch watch(w.dlg, gate);
            bool busy = false;
            bool reachedWithoutPaint = false;
            bool stayedOpen = false;
            w.prompts.whileWorking = [&](BackgroundWork&) {
                reachedWithoutPaint = gate.waitUntilReached() && watch.paints == 0;
                busy = isBusy();
                watch.arm();
                // While the command waits: the window will not close, and
                // paints what is asked.
                QTimer::singleShot(0, &w.dlg, [&] {
                    w.dlg.close();
                    stayedOpen = w.dlg.isVisible();
                    w.dlg.update();
                });
                // Should no paint come, the test fails instead of hanging.
                QTimer::singleShot(60000, &w.dlg, [&gate] { gate.open(); });
            };
            const fs::path picked = path(QString::fromLatin1(c.file));
            if (QByteArray(c.what).startsWith("import")) {
                w.importPicture(picked);
            } else if (QByteArray(c.what).startsWith("read")) {
                w.read(picked);
            } else {
                w.write(picked);
                QVERIFY2(!w.prompts.messages.empty(), c.what);
                w.prompts.messages.erase(w.prompts.messages.begin());  // the warning
            }
            QVERIFY2(reachedWithoutPaint, c.what);
            QVERIFY2(watch.paints > 0, c.what);
            QVERIFY2(stayedOpen && w.dlg.isVisible(), c.what);
            QVERIFY2(busy, c.what);
            QVERIFY2(gate.readerThread() != std::this_thread::get_id(), c.what);
            QVERIFY2(w.prompts.waits.size() == 1, c.what);
            QVERIFY2(w.prompts.waits[0].text == c.text && w.prompts.waits[0].cancel == c.cancel, c.what);
            QVERIFY2(w.prompts.messages.size() == c.messages.size(), c.what);
            for (std::size_t i = 0; i < c.messages.size(); ++i)
                QVERIFY2(w.prompts.messages[i].text == c.messages[i], c.what);
            QVERIFY2(w.prompts.optionDialogs == (c.cancel == Cancel::Allowed ? 1 : 0), c.what);
            QVERIFY2(w.shows(c.cancel == Cancel::Allowed || c.messages.empty() ? testDoodle() : Doodle{}), c.what);
            QVERIFY(!isBusy());
        }
        // The fresh window's white doodle was written.
        QVERIFY(readBytes(path(QStringLiteral("target.sav"))) == saveOf(GamePair::BlackWhite2, Doodle{}));
    }

    // The user cancels while the picture is still being read, whatever its
    // format, in its header or half-way through its pixels: as if the picker
    // had been cancelled - no message, no options dialog, the doodle and
    // every file as they were.
    void cancellingASlowPictureLoadChangesNothing() {
        writeBytes(path(QStringLiteral("game.sav")), saveOf(GamePair::BlackWhite, testDoodle()));
        // Noise, so that every format stores it at length.
        QImage noise(600, 400, QImage::Format_RGB32);
        std::uint32_t seed = 12345;
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                noise.setPixel(x, y, seed >> 8);
            }
        }
        for (const char* format : {"png", "jpg", "bmp"}) {
            const QString name = QStringLiteral("cancelled.") + QLatin1String(format);
            QVERIFY(noise.save(m_dir.filePath(name)));
            const Bytes picture = readBytes(path(name));
            const Bytes save = readBytes(path(QStringLiteral("game.sav")));
            for (const std::int64_t slowFrom : {std::int64_t{0}, static_cast<std::int64_t>(picture.size() / 2)}) {
                const QByteArray what = QByteArray(format) + " slow from " + QByteArray::number(slowFrom);
                Window w;
                acceptWith(w.prompts);
                w.read(path(QStringLiteral("game.sav")));
                QVERIFY(w.shows(testDoodle()));

                testing::ReadGate gate;
                w.dlg.setFileOpener(testing::SlowFile::opener(gate, slowFrom));
                bool reached = false;
                w.prompts.whileWorking = [&](BackgroundWork& work) {
                    reached = gate.waitUntilReached();
                    work.stop();
                    gate.open();
                };
                w.importPicture(path(name));

                QVERIFY2(reached, what);
                QCOMPARE(w.prompts.waits.size(), std::size_t{2});
                QVERIFY(w.prompts.waits[1].cancel == Cancel::Allowed);
                QVERIFY2(w.prompts.messages.empty(), what);
                QVERIFY2(w.prompts.optionDialogs == 0, what);
                QVERIFY2(w.shows(testDoodle()), what);
                QVERIFY(readBytes(path(name)) == picture);
                QVERIFY(readBytes(path(QStringLiteral("game.sav"))) == save);
                QVERIFY(w.dlg.selectedGamePair() == GamePair::BlackWhite);
                QVERIFY(!isBusy());
                w.dlg.undo();  // back to the doodle before the read, not before the import
                QVERIFY(w.shows(Doodle{}));
            }
        }
    }

    // The real progress window: after the delay, the text, and a "取消"
    // button only where the work may stop; a write cannot be broken off by
    // Escape or the close box. With no delay ever, no window shows.
    void theProgressWindowOffersCancelOnlyWhereTheWorkMayStop() {
        const struct {
            const char* what;
            Cancel cancel;
            bool shown;
        } cases[] = {
            {"cancel allowed", Cancel::Allowed, true},
            {"never cancelled", Cancel::Never, true},
            {"no window ever", Cancel::Allowed, false},
        };
        for (const auto& c : cases) {
            QWidget owner;
            QtPrompts prompts(&owner);
            prompts.setProgressDelay(c.shown ? std::chrono::milliseconds(0) : BackgroundWork::kForever);
            std::atomic<bool> release = false;
            QString text;
            bool hadCancel = false;
            bool closeBox = false;
            bool stayedAfterEscape = false;
            int polls = 0;
            QTimer poll;
            poll.setInterval(10);
            connect(&poll, &QTimer::timeout, [&] {
                auto* window = qobject_cast<ProgressWindow*>(QApplication::activeModalWidget());
                if (window == nullptr) {
                    // Without a window the work ends after a few looks.
                    if (!c.shown && ++polls == 5) release = true;
                    return;
                }
                poll.stop();
                text = window->findChild<QLabel*>(QStringLiteral("text"))->text();
                closeBox = window->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cancel"));
                hadCancel = cancel != nullptr;
                if (cancel != nullptr) {
                    QTest::mouseClick(cancel, Qt::LeftButton);
                    return;
                }
                QTest::keyClick(window, Qt::Key_Escape);
                window->close();
                stayedAfterEscape = window->isVisible();
                release = true;
            });
            poll.start();
            QTimer::singleShot(60000, &owner, [&release] { release = true; });  // rather fail than hang
            bool stopSeen = false;
            const bool finished =
                prompts.waitForWork(QStringLiteral("正在打开图片…"), c.cancel, [&](std::stop_token stop) {
                    while (!stop.stop_requested() && !release) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    stopSeen = stop.stop_requested();
                });
            QVERIFY2(QApplication::activeModalWidget() == nullptr, c.what);
            QVERIFY(!isBusy() && QGuiApplication::overrideCursor() == nullptr);
            if (!c.shown) {
                QVERIFY2(finished && !stopSeen && text.isEmpty(), c.what);
                continue;
            }
            QCOMPARE(text, QStringLiteral("正在打开图片…"));
            const bool allowed = c.cancel == Cancel::Allowed;
            QVERIFY2(hadCancel == allowed && closeBox == allowed, c.what);
            QVERIFY2(finished == !allowed && stopSeen == allowed, c.what);
            if (!allowed) QVERIFY(stayedAfterEscape);
        }
    }

    // What the work raises reaches the command, on the window's thread.
    void aFailureOfTheWorkIsRaisedToTheCommand() {
        QWidget owner;
        QtPrompts prompts(&owner);
        bool caught = false;
        try {
            prompts.waitForWork(QStringLiteral("正在读取存档…"), Cancel::Never,
                                [](std::stop_token) { throw FileError("/saves/x.sav", FileErrorKind::Read, 5); });
        } catch (const FileError& error) {
            caught = error.path() == fs::path("/saves/x.sav") && error.kind() == FileErrorKind::Read;
        }
        QVERIFY(caught);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }
};

QTEST_MAIN(WindowConveniencesTest)
#include "WindowConveniencesTest.moc"
