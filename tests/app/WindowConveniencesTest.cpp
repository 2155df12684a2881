#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QMimeData>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "MainWindow.hpp"
#include "Picture.hpp"
#include "QtPath.hpp"
#include "QtPrompts.hpp"
#include "ScriptedPrompts.hpp"
#include "TemporarySettings.hpp"
#include "WindowUnderTest.hpp"
#include "save/SaveWriter.hpp"
#include "support/MemoryFile.hpp"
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
        }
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
};

QTEST_MAIN(WindowConveniencesTest)
#include "WindowConveniencesTest.moc"
