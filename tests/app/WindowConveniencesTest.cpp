#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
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
using varnel::testing::TestDoodle;
using varnel::testing::WriteBytes;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(varnel::GamePair)

namespace {

const QString kCannotOpen = QStringLiteral("未能打开文件！此文件可能正在被其它程序使用！");
const QString kCannotOpenPicture = QStringLiteral("未能打开图片！");
const QString kWriteDone = QStringLiteral("已成功导入！");

// A save of the pair as the game leaves it, holding the doodle.
Bytes SaveOf(GamePair pair, const Doodle& doodle) {
    Bytes save = testing::MakeSyntheticSave(pair, 5);
    testing::MemoryFile file(save);
    WriteDoodleToSave(file, doodle, pair);
    return save;
}

// The doodle as a picture, black ink on white paper, drawn here pixel by pixel.
QImage PictureOf(const Doodle& doodle) {
    QImage image(kDoodleWidth, kDoodleHeight, QImage::Format_RGB32);
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) image.setPixel(x, y, doodle.IsInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return image;
}

Doodle Inverted(Doodle doodle) {
    for (auto& pixel : doodle.pixels) pixel = pixel == 0 ? 1 : 0;
    return doodle;
}

bool Busy() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts the paints of a widget while armed, and lets the reads of a slow
// file through at the first.
class PaintWatch final : public QObject {
public:
    PaintWatch(QWidget& widget, testing::ReadGate& gate) : m_gate(gate) { widget.installEventFilter(this); }
    void Arm() { m_armed = true; }
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (m_armed && event->type() == QEvent::Paint && paints++ == 0) m_gate.Open();
        return false;
    }

private:
    testing::ReadGate& m_gate;
    bool m_armed = false;
};

// Accepts the options dialog with the given options, whatever the picture.
void AcceptWith(ScriptedPrompts& prompts, ConversionOptions options = {}) {
    prompts.answerOptions = [options](const Picture&) { return options; };
}

}  // namespace

class WindowConveniencesTest : public QObject {
    Q_OBJECT

    testing::TemporarySettings m_settings;
    QTemporaryDir m_dir;

    fs::path Path(const QString& name) const { return PathFromQString(m_dir.filePath(name)); }
    QString Folder(const QString& name) const {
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
        WriteBytes(Path(QStringLiteral("game.sav")), SaveOf(GamePair::BlackWhite, TestDoodle()));
        // A picture is told by its content, whatever its name.
        QVERIFY(PictureOf(TestDoodle()).save(m_dir.filePath(QStringLiteral("picture.sav")), "PNG"));
        QVERIFY(PictureOf(TestDoodle()).save(m_dir.filePath(QStringLiteral("picture.bmp")), "BMP"));
        WriteBytes(Path(QStringLiteral("broken.png")), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
        WriteBytes(Path(QStringLiteral("notes.png")), SaveOf(GamePair::BlackWhite, TestDoodle()));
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
            AcceptWith(w.prompts);
            w.dlg.openFile(Path(QString::fromUtf8(c.name)));
            QVERIFY2(w.prompts.optionDialogs == c.optionDialogs, c.name);
            QVERIFY2(w.prompts.messages.size() == (c.message.isEmpty() ? 0u : 1u), c.name);
            if (!c.message.isEmpty()) {
                QVERIFY2(w.prompts.messages[0].text == c.message, c.name);
                QVERIFY(w.prompts.messages[0].caption.isEmpty());
            }
            QVERIFY2(w.Shows(c.readTheDoodle ? TestDoodle() : Doodle{}), c.name);
            // Telling a picture from a save reads the file, off the window's thread.
            QVERIFY2(!w.prompts.waits.empty() && w.prompts.waits[0].text == QStringLiteral("正在打开文件…"), c.name);
        }
        // Cancelled while the file is being told: as if nothing had been picked.
        Window w;
        AcceptWith(w.prompts);
        w.prompts.whileWorking = [](BackgroundWork& work) { work.Stop(); };
        w.dlg.openFile(Path(QStringLiteral("picture.sav")));
        QCOMPARE(w.prompts.waits.size(), std::size_t{1});
        QCOMPARE(w.prompts.optionDialogs, 0);
        QVERIFY(w.prompts.messages.empty());
        QVERIFY(w.Shows(Doodle{}));
    }

    void aDroppedFileOpensAsByName() {
        WriteBytes(Path(QStringLiteral("dropped.sav")), SaveOf(GamePair::BlackWhite2, TestDoodle()));
        QVERIFY(PictureOf(Inverted(TestDoodle())).save(m_dir.filePath(QStringLiteral("dropped.png"))));
        Window w;
        AcceptWith(w.prompts);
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
        QTRY_VERIFY(w.Shows(TestDoodle()));
        QCOMPARE(w.prompts.optionDialogs, 0);

        QMimeData picture;
        picture.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("dropped.png")))});
        QVERIFY(drop(picture));
        QTRY_COMPARE(w.prompts.optionDialogs, 1);
        QVERIFY(w.Shows(Inverted(TestDoodle())));

        QMimeData text;
        text.setText(m_dir.filePath(QStringLiteral("dropped.sav")));
        QMimeData web;
        web.setUrls({QUrl(QStringLiteral("https://example.org/dropped.sav"))});
        QVERIFY(!drop(text));
        QVERIFY(!drop(web));
        QTest::qWait(10);
        QVERIFY(w.Shows(Inverted(TestDoodle())));
        QVERIFY(w.prompts.messages.empty());
    }

    void eachPickerStartsWhereItsKindWasLastPicked() {
        const QString reads = Folder(QStringLiteral("saves read"));
        const QString writes = Folder(QStringLiteral("saves written"));
        const QString pictures = Folder(QStringLiteral("pictures"));
        const QString exports = Folder(QStringLiteral("exports"));
        const QString named = Folder(QStringLiteral("named"));
        WriteBytes(PathFromQString(reads + QStringLiteral("/a.sav")), SaveOf(GamePair::BlackWhite2, TestDoodle()));
        WriteBytes(PathFromQString(writes + QStringLiteral("/b.sav")), SaveOf(GamePair::BlackWhite2, {}));
        QVERIFY(PictureOf(TestDoodle()).save(pictures + QStringLiteral("/c.png")));
        QVERIFY(PictureOf(TestDoodle()).save(named + QStringLiteral("/d.png")));
        {
            Window w;
            w.Read(PathFromQString(reads + QStringLiteral("/a.sav")));
            w.prompts.openAnswers.push_back(PathFromQString(writes + QStringLiteral("/b.sav")));
            w.dlg.writeToSave();
            w.Import(PathFromQString(pictures + QStringLiteral("/c.png")));
            w.prompts.saveAnswers.push_back(PathFromQString(exports + QStringLiteral("/e.bmp")));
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
            w.dlg.openFile(PathFromQString(named + QStringLiteral("/d.png")));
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
        const QString folder = Folder(QStringLiteral("start here"));

        const Seen open = look([&] { return prompts.AskOpenFileName(saves, folder); });
        QCOMPARE(open.filters, QStringList({QStringLiteral("NDS Save Files (*.sav *.dsv)"), QStringLiteral("所有文件 (*)")}));
        QCOMPARE(open.folder, folder);
        const Seen save = look([&] { return prompts.AskSaveFileName(bitmaps, QStringLiteral("bmp"), folder); });
        QCOMPARE(save.filters, QStringList({QStringLiteral("Bitmap (*.bmp)")}));
        QCOMPARE(save.folder, folder);
        // A folder that is gone is not insisted on.
        const Seen gone = look([&] { return prompts.AskOpenFileName(saves, m_dir.filePath(QStringLiteral("gone"))); });
        QVERIFY(!gone.folder.isEmpty());
        QVERIFY(gone.folder != m_dir.filePath(QStringLiteral("gone")));
    }

    void readingASaveSelectsItsGamePair_data() {
        QTest::addColumn<Bytes>("content");
        QTest::addColumn<GamePair>("before");
        QTest::addColumn<GamePair>("after");
        Bytes cut = SaveOf(GamePair::BlackWhite, TestDoodle());
        cut.resize(0x40000);
        QTest::newRow("黑/白 save") << SaveOf(GamePair::BlackWhite, TestDoodle()) << GamePair::BlackWhite2
                                    << GamePair::BlackWhite;
        QTest::newRow("黑2/白2 save") << SaveOf(GamePair::BlackWhite2, TestDoodle()) << GamePair::BlackWhite
                                      << GamePair::BlackWhite2;
        QTest::newRow("黑2/白2 dsv") << testing::WithDsvFooter(SaveOf(GamePair::BlackWhite2, TestDoodle()))
                                     << GamePair::BlackWhite << GamePair::BlackWhite2;
        QTest::newRow("no save, 黑/白 selected") << Bytes(0x80000, 0x00) << GamePair::BlackWhite << GamePair::BlackWhite;
        QTest::newRow("no save, 黑2/白2 selected") << Bytes(0x80000, 0xFF) << GamePair::BlackWhite2
                                                  << GamePair::BlackWhite2;
        QTest::newRow("黑/白 save cut short") << cut << GamePair::BlackWhite2 << GamePair::BlackWhite2;
    }

    void readingASaveSelectsItsGamePair() {
        QFETCH(Bytes, content);
        QFETCH(GamePair, before);
        QFETCH(GamePair, after);
        WriteBytes(Path(QStringLiteral("pair.sav")), content);
        Window w;
        if (before == GamePair::BlackWhite) {
            QTest::mouseClick(w.dlg.findChild<QRadioButton*>(QStringLiteral("blackWhite")), Qt::LeftButton);
        }
        w.Read(Path(QStringLiteral("pair.sav")));
        QVERIFY(w.dlg.selectedGamePair() == after);
        QCOMPARE(w.dlg.findChild<QRadioButton*>(QStringLiteral("blackWhite"))->isChecked(), after == GamePair::BlackWhite);
        QCOMPARE(w.dlg.findChild<QRadioButton*>(QStringLiteral("blackWhite2"))->isChecked(),
                 after == GamePair::BlackWhite2);
        QVERIFY(w.prompts.messages.empty());
        if (before != after) {
            // So writing the doodle back is not refused.
            w.prompts.openAnswers.push_back(Path(QStringLiteral("pair.sav")));
            w.dlg.writeToSave();
            QCOMPARE(w.prompts.messages.back().text, kWriteDone);
        }
    }

    void copyPutsTheDoodleOnTheClipboardAndPasteBringsItBack() {
        WriteBytes(Path(QStringLiteral("copied.sav")), SaveOf(GamePair::BlackWhite2, TestDoodle()));
        Window w;
        w.Read(Path(QStringLiteral("copied.sav")));
        w.Press(QKeySequence::Copy);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(kDoodleWidth, kDoodleHeight));
        QVERIFY(copied.convertToFormat(QImage::Format_RGB32) == PictureOf(TestDoodle()));
        QVERIFY(w.prompts.messages.empty());

        Window other;
        AcceptWith(other.prompts);
        other.Press(QKeySequence::Paste);
        QCOMPARE(other.prompts.optionDialogs, 1);
        QVERIFY(other.Shows(TestDoodle()));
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
        w.Import(Path(QStringLiteral("pasted.png")));
        const Doodle imported = w.dlg.doodle();
        QVERIFY(imported != Doodle{});

        Window fresh;
        fresh.prompts.answerOptions = w.prompts.answerOptions;
        QGuiApplication::clipboard()->setImage(QImage(m_dir.filePath(QStringLiteral("pasted.png"))));
        fresh.Press(QKeySequence::Paste);
        QCOMPARE(seen.size(), std::size_t{2});
        QVERIFY(seen[1] == seen[0]);
        QVERIFY(fresh.Shows(imported));
    }

    void pasteWithoutAPictureDoesNothing() {
        WriteBytes(Path(QStringLiteral("kept.sav")), SaveOf(GamePair::BlackWhite2, TestDoodle()));
        Window w;
        AcceptWith(w.prompts);
        w.Read(Path(QStringLiteral("kept.sav")));
        w.Press(QKeySequence::Paste);  // an empty clipboard
        QGuiApplication::clipboard()->setText(QStringLiteral("涂鸦"));
        w.Press(QKeySequence::Paste);
        QCOMPARE(w.prompts.optionDialogs, 0);
        QVERIFY(w.prompts.messages.empty());
        QVERIFY(w.Shows(TestDoodle()));
    }

    void undoSwapsWithTheDoodleBeforeTheLastReadOrImport() {
        WriteBytes(Path(QStringLiteral("first.sav")), SaveOf(GamePair::BlackWhite2, TestDoodle()));
        WriteBytes(Path(QStringLiteral("target.sav")), SaveOf(GamePair::BlackWhite2, {}));
        QVERIFY(PictureOf(Inverted(TestDoodle())).save(m_dir.filePath(QStringLiteral("second.png"))));
        const Doodle first = TestDoodle();
        const Doodle second = Inverted(TestDoodle());

        Window w;
        w.Press(QKeySequence::Undo);  // nothing to undo yet
        QVERIFY(w.Shows(Doodle{}));
        w.Read(Path(QStringLiteral("first.sav")));
        w.Press(QKeySequence::Undo);  // after a read
        QVERIFY(w.Shows(Doodle{}));
        w.Press(QKeySequence::Undo);  // and again: redone
        QVERIFY(w.Shows(first));

        AcceptWith(w.prompts);
        w.Import(Path(QStringLiteral("second.png")));
        QVERIFY(w.Shows(second));
        w.Press(QKeySequence::Undo);  // after an import
        QVERIFY(w.Shows(first));
        w.Press(QKeySequence::Undo);
        QVERIFY(w.Shows(second));

        // Writing and exporting change files, not the doodle: no step of
        // their own. Nor is a cancelled import or a read that could not open.
        w.prompts.openAnswers.push_back(Path(QStringLiteral("target.sav")));
        w.dlg.writeToSave();
        QCOMPARE(w.prompts.messages.back().text, kWriteDone);
        w.prompts.saveAnswers.push_back(Path(QStringLiteral("export.bmp")));
        w.dlg.exportToImage();
        w.prompts.answerOptions = nullptr;
        w.Import(Path(QStringLiteral("second.png")));
        w.Read(Path(QStringLiteral("missing.sav")));
        QCOMPARE(w.prompts.messages.back().text, kCannotOpen);
        w.Press(QKeySequence::Undo);
        QVERIFY(w.Shows(first));
    }

    void theCursorIsBusyWhileFilesAreWorkedOnAndNeverWhileTheUserIsAsked() {
        WriteBytes(Path(QStringLiteral("busy.sav")), SaveOf(GamePair::BlackWhite2, TestDoodle()));
        WriteBytes(Path(QStringLiteral("other.sav")), SaveOf(GamePair::BlackWhite, TestDoodle()));
        Window w;
        std::vector<bool> busyWhenOpening;
        w.dlg.setFileOpener([&busyWhenOpening](const fs::path& path, FileAccess access) {
            busyWhenOpening.push_back(Busy());
            return OpenExistingFile(path, access);
        });
        w.dlg.setFileCreator([&busyWhenOpening](const fs::path& path) {
            busyWhenOpening.push_back(Busy());
            return CreateNewFile(path);
        });
        bool askedWhileBusy = false;
        w.prompts.onMessage = [&askedWhileBusy](const testing::ShownMessage&) {
            askedWhileBusy = askedWhileBusy || QGuiApplication::overrideCursor() != nullptr;
        };

        w.Read(Path(QStringLiteral("busy.sav")));
        w.Read(Path(QStringLiteral("missing.sav")));
        for (const char* target : {"busy.sav", "missing.sav", "other.sav"}) {  // done, cannot open, refused
            w.prompts.openAnswers.push_back(Path(QString::fromLatin1(target)));
            w.dlg.writeToSave();
        }
        w.prompts.saveAnswers.push_back(Path(QStringLiteral("busy.bmp")));
        w.dlg.exportToImage();
        QCOMPARE(busyWhenOpening, std::vector<bool>(6, true));
        QCOMPARE(w.prompts.messages.size(), std::size_t{8});
        QVERIFY(!askedWhileBusy);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);

        // A file error is reported with the normal cursor back.
        Bytes bytes = SaveOf(GamePair::BlackWhite2, TestDoodle());
        w.dlg.setFileOpener(testing::FaultyFile::Opener(bytes, 2));
        w.Read("/saves/failing.sav");
        QVERIFY(w.prompts.messages.back().icon == MessageIcon::Error);
        QVERIFY(!askedWhileBusy);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }
    // On a disk so slow that the file work hangs, the window still paints,
    // under the busy cursor, and the work runs off the window's thread;
    // once the disk answers, each command ends as it always has.
    void aSlowFileLeavesTheWindowPainting() {
        WriteBytes(Path(QStringLiteral("game.sav")), SaveOf(GamePair::BlackWhite2, TestDoodle()));
        WriteBytes(Path(QStringLiteral("target.sav")), SaveOf(GamePair::BlackWhite2, TestDoodle()));
        QVERIFY(PictureOf(TestDoodle()).save(m_dir.filePath(QStringLiteral("slow.png"))));
        const struct {
            const char* what;
            const char* file;
            QString text;
            Cancel cancel;
            std::vector<QString> messages;  // after the write's warning
        } cases[] = {
            {"import a picture", "slow.png", QStringLiteral("正在打开图片…"), Cancel::Allowed, {}},
            {"read a save", "game.sav", QStringLiteral("正在读取存档…"), Cancel::Never, {}},
            {"write a save", "target.sav", QStringLiteral("正在写入存档…"), Cancel::Never, {kWriteDone}},
        };
        for (const auto& c : cases) {
            Window w;
            AcceptWith(w.prompts);
            testing::ReadGate gate;
            w.dlg.setFileOpener(testing::SlowFile::Opener(gate));
            PaintWatch watch(w.dlg, gate);
            bool busy = false;
            bool reachedWithoutPaint = false;
            bool stayedOpen = false;
            w.prompts.whileWorking = [&](BackgroundWork&) {
                reachedWithoutPaint = gate.WaitUntilReached() && watch.paints == 0;
                busy = Busy();
                watch.Arm();
                // While the command waits: the window will not close, and
                // paints what is asked.
                QTimer::singleShot(0, &w.dlg, [&] {
                    w.dlg.close();
                    stayedOpen = w.dlg.isVisible();
                    w.dlg.update();
                });
                // Should no paint come, the test fails instead of hanging.
                QTimer::singleShot(60000, &w.dlg, [&gate] { gate.Open(); });
            };
            const fs::path path = Path(QString::fromLatin1(c.file));
            if (QByteArray(c.what).startsWith("import")) {
                w.Import(path);
            } else if (QByteArray(c.what).startsWith("read")) {
                w.Read(path);
            } else {
                w.Write(path);
                QVERIFY2(!w.prompts.messages.empty(), c.what);
                w.prompts.messages.erase(w.prompts.messages.begin());  // the warning
            }
            QVERIFY2(reachedWithoutPaint, c.what);
            QVERIFY2(watch.paints > 0, c.what);
            QVERIFY2(stayedOpen && w.dlg.isVisible(), c.what);
            QVERIFY2(busy, c.what);
            QVERIFY2(gate.ReaderThread() != std::this_thread::get_id(), c.what);
            QVERIFY2(w.prompts.waits.size() == 1, c.what);
            QVERIFY2(w.prompts.waits[0].text == c.text && w.prompts.waits[0].cancel == c.cancel, c.what);
            QVERIFY2(w.prompts.messages.size() == c.messages.size(), c.what);
            for (std::size_t i = 0; i < c.messages.size(); ++i) QVERIFY2(w.prompts.messages[i].text == c.messages[i], c.what);
            QVERIFY2(w.prompts.optionDialogs == (c.cancel == Cancel::Allowed ? 1 : 0), c.what);
            QVERIFY2(w.Shows(c.cancel == Cancel::Allowed || c.messages.empty() ? TestDoodle() : Doodle{}), c.what);
            QVERIFY(!Busy());
        }
        // The fresh window's white doodle was written.
        QVERIFY(ReadBytes(Path(QStringLiteral("target.sav"))) == SaveOf(GamePair::BlackWhite2, Doodle{}));
    }

    // The user cancels while the picture is still being read, whatever its
    // format, in its header or half-way through its pixels: as if the picker
    // had been cancelled - no message, no options dialog, the doodle and
    // every file as they were.
    void cancellingASlowPictureLoadChangesNothing() {
        WriteBytes(Path(QStringLiteral("game.sav")), SaveOf(GamePair::BlackWhite, TestDoodle()));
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
            const Bytes picture = ReadBytes(Path(name));
            const Bytes save = ReadBytes(Path(QStringLiteral("game.sav")));
            for (const std::int64_t slowFrom : {std::int64_t{0}, static_cast<std::int64_t>(picture.size() / 2)}) {
                const QByteArray what = QByteArray(format) + " slow from " + QByteArray::number(slowFrom);
                Window w;
                AcceptWith(w.prompts);
                w.Read(Path(QStringLiteral("game.sav")));
                QVERIFY(w.Shows(TestDoodle()));

                testing::ReadGate gate;
                w.dlg.setFileOpener(testing::SlowFile::Opener(gate, slowFrom));
                bool reached = false;
                w.prompts.whileWorking = [&](BackgroundWork& work) {
                    reached = gate.WaitUntilReached();
                    work.Stop();
                    gate.Open();
                };
                w.Import(Path(name));

                QVERIFY2(reached, what);
                QCOMPARE(w.prompts.waits.size(), std::size_t{2});
                QVERIFY(w.prompts.waits[1].cancel == Cancel::Allowed);
                QVERIFY2(w.prompts.messages.empty(), what);
                QVERIFY2(w.prompts.optionDialogs == 0, what);
                QVERIFY2(w.Shows(TestDoodle()), what);
                QVERIFY(ReadBytes(Path(name)) == picture);
                QVERIFY(ReadBytes(Path(QStringLiteral("game.sav"))) == save);
                QVERIFY(w.dlg.selectedGamePair() == GamePair::BlackWhite);
                QVERIFY(!Busy());
                w.dlg.undo();  // back to the doodle before the read, not before the import
                QVERIFY(w.Shows(Doodle{}));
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
            const bool finished = prompts.WaitForWork(QStringLiteral("正在打开图片…"), c.cancel,
                                                      [&](std::stop_token stop) {
                                                          while (!stop.stop_requested() && !release) {
                                                              std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                                          }
                                                          stopSeen = stop.stop_requested();
                                                      });
            QVERIFY2(QApplication::activeModalWidget() == nullptr, c.what);
            QVERIFY(!Busy() && QGuiApplication::overrideCursor() == nullptr);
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
            prompts.WaitForWork(QStringLiteral("正在读取存档…"), Cancel::Never,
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
