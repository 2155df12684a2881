/*
 * Exercises the doodle transfer window end to end: it reads a doodle from a save, writes it back
 * with a backup, exports it to BMP or PNG, imports it from a picture, and checks the startup
 * warning, layout, focus and close rules. Each test builds a window through WindowUnderTest, which
 * pairs a MainWindow with ScriptedPrompts. ScriptedPrompts records every message, picker filter
 * and wait, and answers from queued values, so results are checked in memory, on disk and in the
 * backup folder. Save fixtures put an encoded doodle block at 0x1C100 or come from the
 * synthetic-save helpers. Fault-injecting openers and creators stand in for the real file
 * functions, so each failure point can be reached in turn.
 */
#include <QApplication>
#include <QDialog>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "ApplicationNames.hpp"
#include "QtPrompts.hpp"
#include "ScriptedPrompts.hpp"
#include "MainWindow.hpp"
#include "TemporarySettings.hpp"
#include "WindowUnderTest.hpp"
#include "export/BitmapFile.hpp"
#include "format/ByteOrder.hpp"
#include "export/PngFile.hpp"
#include "platform/FileError.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveWriter.hpp"
#include "support/CliProcess.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

using namespace varnel;
using varnel::testing::ScriptedPrompts;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// QFETCH and addColumn carry only registered metatypes, so the byte vector and the game pair must
// be declared before any _data slot can hold them.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(varnel::GamePair)

namespace {

// Expected message texts. Tests compare them whole or as prefixes against the recorded messages,
// so any change to the window's wording has to be made here as well.
const QString kCannotOpen = QStringLiteral("未能打开文件！此文件可能正在被其它程序使用！");
const QString kWarning = QStringLiteral("警示");
const QString kExportDone = QStringLiteral("成功导出图片！");
const QString kExportFailed = QStringLiteral("导出图片失败！");
const QString kWriteDone = QStringLiteral("已成功导入！");
// After a write, the game written for.
const QString kWrittenForBlackWhite2 = QStringLiteral("\n游戏：黑2/白2");
// Used as a prefix followed by a newline and the reason the backup failed; a message starting this
// way marks a write that stopped before touching the save.
const QString kBackupFailed = QStringLiteral("未能备份存档，存档未被修改。");
// Searched for anywhere in an error text; its presence means bytes may already have changed, so a
// backup must exist.
const QString kPartlyWritten = QStringLiteral("存档可能只写入了一部分。");

// Reads the whole file into memory. A file that cannot be opened yields an empty vector rather
// than a failure, so comparisons against it simply fail.
Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using testing::testDoodle;
using testing::writeBytes;

// Builds a save image of the given size that is zero everywhere except for the encoded doodle
// block at 0x1C100. A size smaller than the block's end truncates the block. For example, 0x1C100
// + 768 keeps 768 bytes of it, which at 24 bytes per 192-pixel row is the first 32 rows.
Bytes saveHolding(const Doodle& doodle, std::size_t size = 0x80000) {
    // Allocates at least up to the block's end so the copy below never runs past the buffer, even
    // when the requested size is shorter.
    Bytes bytes(std::max<std::size_t>(size, 0x1C100 + kDoodleBlockSize), 0x00);
    const DoodleBlock block = encodeDoodleBlock(doodle);
    std::copy(block.begin(), block.end(), bytes.begin() + 0x1C100);
    // Truncates or keeps the length only after the block is in place, so short saves hold an exact
    // prefix of a full one.
    bytes.resize(size);
    return bytes;
}

// Exact match on pure red; antialiased or blended frame pixels would not count.
bool isRed(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 0); }

using testing::backupFolder;

// Collects entry names in a sorted set so tests can compare folder contents regardless of
// directory order.
std::set<std::string> fileNames(const fs::path& folder) {
    std::set<std::string> names;
    // A folder that was never created counts as empty, which is how the tests check that nothing
    // was backed up.
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(pathToUtf8(entry.path().filename()));
    }
    return names;
}

}  // namespace

// Qt Test runs the private slots in declaration order. It calls initTestCase once, init before
// each test, and each name_data slot before its test to supply rows. Every test builds its own
// window, so no window state carries over.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Kept alive for the whole test object, so whatever it sets up spans every slot.
    testing::TemporarySettings m_settings;
    // One temporary folder shared by all tests and removed with its contents when the object is
    // destroyed; tests reuse file names and overwrite earlier fixtures.
    QTemporaryDir m_dir;
    // Joins a file name onto the temporary folder and converts it to a filesystem path through
    // UTF-8, so names with spaces work unchanged.
    fs::path path(const char* name) const { return pathFromQString(m_dir.filePath(QString::fromUtf8(name))); }

    using Window = testing::WindowUnderTest;

private slots:
    // Runs once before any test, so every window built later already sees the test-mode standard
    // locations.
    void initTestCase() {
        // Anything that still reaches for the user's own folders finds Qt's test ones.
        QStandardPaths::setTestModeEnabled(true);
    }

    // Each test starts with no backup folder, so a count of backups reflects only that test's
    // writes.
    void init() { fs::remove_all(backupFolder()); }

    // The onMessage hook runs while the warning is being shown, so it can inspect the window in
    // that moment. It looks through the top-level widgets for the MainWindow and records whether
    // the window was visible and titled yet.
    void startsWithTheBackUpWarningThenTheWindow() {
        ScriptedPrompts prompts;
        bool visibleDuringWarning = true;
        QString titleDuringWarning = QStringLiteral("unset");
        prompts.onMessage = [&](const testing::ShownMessage&) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<MainWindow*>(widget)) {
                    visibleDuringWarning = window->isVisible();
                    titleDuringWarning = window->windowTitle();
                }
            }
        };
        // The warning is shown during construction: right after the constructor one message is
        // already recorded, and the hook saw a hidden, untitled window.
        MainWindow dlg(&prompts);

        QCOMPARE(prompts.messages.size(), std::size_t{1});
        QCOMPARE(
            prompts.messages[0].text,
            QStringLiteral(
                "由于本程序可能存在缺陷，因此在使用本程序之前，请一定要：\n备份存档！\n如果你已经备份完毕，请按确定"));
        QCOMPARE(prompts.messages[0].caption, kWarning);
        QVERIFY(prompts.messages[0].icon == MessageIcon::Warning);
        QVERIFY(!visibleDuringWarning);
        QVERIFY(titleDuringWarning.isEmpty());

        QCOMPARE(dlg.windowTitle(), QStringLiteral("Varnel v1.21   by 涂鸦工坊开发组"));
        QVERIFY(dlg.findChild<QRadioButton*>(QStringLiteral("blackWhite2"))->isChecked());
        QVERIFY(!dlg.findChild<QRadioButton*>(QStringLiteral("blackWhite"))->isChecked());
        QVERIFY(dlg.selectedGamePair() == GamePair::BlackWhite2);
        QVERIFY(dlg.doodle() == Doodle{});
    }

    // The icon is decoded only when asked for: each size must still come
    // from its own picture, and sizes between them from the next larger one.
    void theWindowIconHasEverySize() {
        ScriptedPrompts prompts;
        MainWindow dlg(&prompts);
        const QIcon icon = dlg.windowIcon();
        // Seven embedded pictures, one per size in the list below.
        QCOMPARE(icon.availableSizes().size(), 7);
        const auto argb = [](const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); };
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage own(QStringLiteral(":/icons/varnel-%1.png").arg(size));
            QCOMPARE(own.size(), QSize(size, size));
            // Each listed size must match its own picture pixel for pixel once both are converted
            // to the same ARGB format, so no size is scaled from another.
            QCOMPARE(argb(icon.pixmap(QSize(size, size))), argb(QPixmap::fromImage(own)));
        }
        // Sizes without a picture still come out at the requested size, scaled from a larger one.
        for (const int size : {20, 100}) QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
    }

    void opensCentredOnTheScreen() {
        ScriptedPrompts prompts;
        MainWindow dlg(&prompts);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QRect geometry = dlg.geometry();
        const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
        // Allows two pixels of rounding between the window centre and the work area centre, in
        // Manhattan distance.
        QVERIFY2((geometry.center() - workArea.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("window at %1,%2").arg(geometry.x()).arg(geometry.y())));
    }

    void laysOutTheTemplateAtOnePointSevenFivePixelsPerUnit() {
        Window w;
        // Fixed size: equal minimum and maximum, and no minimise or maximise buttons below.
        QCOMPARE(w.dlg.size(), QSize(578, 103));
        QCOMPARE(w.dlg.minimumSize(), w.dlg.maximumSize());
        QVERIFY(!(w.dlg.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const struct {
            const char* name;
            QString text;
            QRect geometry;
        } controls[] = {
            {"readFromSave", QStringLiteral("从存档导出→"), {117, 21, 95, 21}},
            {"writeToSave", QStringLiteral("←导入至存档"), {117, 42, 95, 21}},
            {"exportToImage", QStringLiteral("导出至图片→"), {411, 21, 95, 21}},
            {"importFromImage", QStringLiteral("←从图片导入"), {411, 42, 95, 21}},
            {"blackWhite2", QStringLiteral("黑2/白2"), {0, 11, 63, 21}},
            {"blackWhite", QStringLiteral("黑/白"), {0, 63, 53, 21}},
        };
        for (const auto& c : controls) {
            // Looks a button up by object name; a missing name fails with that name as the
            // message.
            auto* button = w.child<QAbstractButton>(c.name);
            QVERIFY2(button != nullptr, c.name);
            QCOMPARE(button->text(), c.text);
            QCOMPARE(button->geometry(), c.geometry);
        }
        const struct {
            const char* name;
            QPoint at;
            const char* bitmap;
        } pictures[] = {{"badgeBlackWhite2", {65, 0}, ":/badge_bw2.bmp"},
                        {"pictureFile", {513, 19}, ":/picture_file.bmp"},
                        {"badgeBlackWhite", {65, 53}, ":/badge_bw.bmp"}};
        const auto argb = [](const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); };
        for (const auto& p : pictures) {
            auto* picture = w.child<QLabel>(p.name);
            QVERIFY2(picture != nullptr, p.name);
            // Every picture label is 48 by 48 at its listed corner.
            QCOMPARE(picture->geometry(), QRect(p.at, QSize(48, 48)));
            // Each shows its own bitmap whole.
            QCOMPARE(argb(picture->pixmap().toImage()), argb(QImage(QString::fromLatin1(p.bitmap))));
        }
    }

    void tabMovesAmongThePushButtonsOnly() {
        Window w;
        // Focus only settles once the window is active; before that, the first focus check could
        // see none.
        QVERIFY(QTest::qWaitForWindowActive(&w.dlg));
        QCOMPARE(QApplication::focusWidget(), w.child<QWidget>("readFromSave"));
        // Tab walks the four push buttons and wraps back to the first, so the radio buttons never
        // take focus.
        for (const char* next : {"writeToSave", "exportToImage", "importFromImage", "readFromSave"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.child<QWidget>(next));
        }
        // Enter presses the focused button: here the read command asks for a file.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The open picker asked for save files once. With no file queued it returns nothing, so no
        // message follows and the window stays.
        QCOMPARE(w.prompts.openFilters.size(), std::size_t{1});
        QCOMPARE(w.prompts.openFilters[0].name, QStringLiteral("NDS Save Files"));
        QCOMPARE(w.prompts.openFilters[0].patterns, QStringList({"*.sav", "*.dsv"}));
        QVERIFY(w.prompts.messages.empty());
        QVERIFY(w.dlg.isVisible());
    }

    // Escape rejects the dialog, while Enter on a radio button accepts it; in both cases it closes
    // without a prompt when nothing is unsaved.
    void escapeOrEnterOnARadioButtonClosesAtOnce() {
        {
            Window w;
            QTest::keyClick(&w.dlg, Qt::Key_Escape);
            QVERIFY(!w.dlg.isVisible());
            QCOMPARE(w.dlg.result(), int(QDialog::Rejected));
        }
        {
            Window w;
            auto* radio = w.child<QRadioButton>("blackWhite");
            QTest::mouseClick(radio, Qt::LeftButton);
            QVERIFY(radio->isChecked());
            QVERIFY(!w.child<QRadioButton>("blackWhite2")->isChecked());
            QVERIFY(w.dlg.selectedGamePair() == GamePair::BlackWhite);
            QVERIFY(w.dlg.isVisible());  // choosing a pair does nothing else
            radio->setFocus();
            QTest::keyClick(radio, Qt::Key_Return);
            QVERIFY(!w.dlg.isVisible());
            QCOMPARE(w.dlg.result(), int(QDialog::Accepted));
            QVERIFY(w.prompts.messages.empty());
        }
    }

    // Rows of steps ending in whether closing must ask first. The rule shown by the rows is that
    // the question appears only when the shown doodle came from an import or an edit and was
    // neither read, exported nor written since, with undo and redo moving between those states.
    void closingAsksFirstWhenTheDoodleIsStoredNowhere_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("asks");
        QTest::newRow("fresh") << QStringList{} << false;
        QTest::newRow("imported") << QStringList{"import"} << true;
        QTest::newRow("edited") << QStringList{"edit"} << true;
        QTest::newRow("read") << QStringList{"read"} << false;
        QTest::newRow("imported, then read") << QStringList{"import", "read"} << false;
        QTest::newRow("read, then imported") << QStringList{"read", "import"} << true;
        QTest::newRow("imported, then exported") << QStringList{"import", "export"} << false;
        QTest::newRow("imported, then written") << QStringList{"import", "write"} << false;
        // The refused write leaves the imported doodle unstored, so closing still asks.
        QTest::newRow("imported, then a write refused") << QStringList{"import", "refused write"} << true;
        QTest::newRow("imported, then undone") << QStringList{"import", "undo"} << false;
        QTest::newRow("imported, exported, undone") << QStringList{"import", "export", "undo"} << true;
        QTest::newRow("edited, undone, redone") << QStringList{"edit", "undo", "redo"} << true;
        // The failed read keeps the imported doodle shown, so it still counts as stored nowhere.
        QTest::newRow("read, then a read that fails") << QStringList{"read", "import", "unreadable read"} << true;
    }

    void closingAsksFirstWhenTheDoodleIsStoredNowhere() {
        QFETCH(QStringList, steps);
        QFETCH(bool, asks);
        // Fixtures for the steps: a save holding the test doodle, a synthetic save to write into,
        // a file of spaces that writes refuse, and a small black PNG to import.
        writeBytes(path("doodle.sav"), saveHolding(testDoodle()));
        writeBytes(path("game.sav"), testing::makeSyntheticSave(GamePair::BlackWhite2, 3));
        writeBytes(path("notes.sav"), Bytes(100, 0x20));
        QImage square(16, 16, QImage::Format_RGB32);
        square.fill(Qt::black);
        QVERIFY(square.save(QString::fromStdString(pathToUtf8(path("square.png")))));

        // Each way the window closes: Escape, the close box, Enter on a radio button.
        for (const int way : {0, 1, 2}) {
            Window w;
            // Imports take default conversion options. An edit sets pixel (5, 5), so every edit
            // changes the doodle.
            w.prompts.answerOptions = [](const Picture&) { return ConversionOptions{}; };
            w.prompts.answerEdit = [](Doodle doodle) {
                doodle.at(5, 5) = 1;
                return doodle;
            };
            for (const QString& step : steps) {
                if (step == QLatin1String("import")) w.importPicture(path("square.png"));
                if (step == QLatin1String("edit")) w.dlg.editDoodle();
                if (step == QLatin1String("read")) w.read(path("doodle.sav"));
                if (step == QLatin1String("unreadable read")) w.read(path("missing.sav"));
                if (step == QLatin1String("export")) w.exportDoodle(path("doodle.bmp"));
                if (step == QLatin1String("write")) w.write(path("game.sav"));
                if (step == QLatin1String("refused write")) w.write(path("notes.sav"));
                if (step == QLatin1String("undo")) w.dlg.undo();
                if (step == QLatin1String("redo")) w.dlg.redo();
            }
            // Snapshot of the doodle before closing, to prove a declined close leaves it shown.
            const Doodle shown = w.dlg.doodle();
            const auto close = [&] {
                if (way == 0) {
                    QTest::keyClick(&w.dlg, Qt::Key_Escape);
                } else if (way == 1) {
                    w.dlg.close();
                } else {
                    auto* radio = w.child<QRadioButton>("blackWhite2");
                    radio->setFocus();
                    QTest::keyClick(radio, Qt::Key_Return);
                }
            };
            // Kept: the window stays, the doodle with it.
            close();
            QCOMPARE(w.prompts.discardQuestions.size(), std::size_t{asks ? 1u : 0u});
            QCOMPARE(w.dlg.isVisible(), asks);
            // When no question was due, the first close already closed the window and there is
            // nothing more to check.
            if (!asks) continue;
            QCOMPARE(w.prompts.discardQuestions[0], QStringList({QStringLiteral("放弃对涂鸦的修改并退出？"),
                                                                 QStringLiteral("退出"), QStringLiteral("取消")}));
            QVERIFY(w.shows(shown));
            // Discarded: the window closes as it did.
            w.prompts.discardAnswers.push_back(true);
            close();
            QCOMPARE(w.prompts.discardQuestions.size(), std::size_t{2});
            QVERIFY(!w.dlg.isVisible());
            // Enter on a radio button accepts and the other ways reject, whether or not the
            // question came first.
            QCOMPARE(w.dlg.result(), int(way == 2 ? QDialog::Accepted : QDialog::Rejected));
        }
    }

    // The frame spans x 216 to 409 and y 7 to 72, which is 194 by 66 pixels around a 192 by 64
    // interior at x 217 to 408 and y 8 to 71; the pixels just outside must not be red.
    void showsTheDoodleInAOnePixelRedFrame() {
        Window w;
        QImage shot = w.dlg.grab().toImage();
        QVERIFY(isRed(shot, 216, 7));
        QVERIFY(isRed(shot, 409, 72));
        QVERIFY(isRed(shot, 409, 7));
        QVERIFY(isRed(shot, 216, 72));
        QVERIFY(!isRed(shot, 215, 7));
        QVERIFY(!isRed(shot, 410, 73));
        // A fresh window's interior is white paper at both corners.
        QCOMPARE(shot.pixel(217, 8), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(408, 71), qRgb(255, 255, 255));

        writeBytes(path("display.sav"), saveHolding(testDoodle()));
        w.read(path("display.sav"));
        // The read has already drawn the raster: no paint was waited for.
        const Doodle expected = testDoodle();
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                const QRgb colour = expected.isInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                QCOMPARE(w.dlg.raster().pixel(x, y), colour);
            }
        }
        shot = w.dlg.grab().toImage();
        // After the read, the interior corners show the test doodle's ink while the frame stays
        // red around them.
        QCOMPARE(shot.pixel(217, 8), qRgb(0, 0, 0));
        QCOMPARE(shot.pixel(408, 71), qRgb(0, 0, 0));
        QCOMPARE(shot.pixel(218, 8), qRgb(255, 255, 255));
        QVERIFY(isRed(shot, 216, 8));
        QVERIFY(isRed(shot, 409, 71));
    }

    // Each row gives the file content and how many doodle rows should come from it, with the
    // remaining rows left as paper.
    void readFromSave_data() {
        QTest::addColumn<Bytes>("content");
        QTest::addColumn<int>("inkRows");  // rows taken from the file; the rest is paper
        QTest::newRow("whole save") << saveHolding(testDoodle()) << 64;
        QTest::newRow("ends 768 bytes after the block start") << saveHolding(testDoodle(), 0x1C100 + 768) << 32;
        // One byte short of the block offset, so no doodle byte is present and all 64 rows stay
        // paper.
        QTest::newRow("shorter than the block offset") << saveHolding(testDoodle(), 0x1C0FF) << 0;
        // The same full save with a footer appended still yields all 64 rows.
        QTest::newRow("dsv") << testing::withDsvFooter(saveHolding(testDoodle())) << 64;
    }

    void readFromSave() {
        QFETCH(Bytes, content);
        QFETCH(int, inkRows);
        writeBytes(path("read.sav"), content);
        Window w;
        // Any access other than Read gets no file, so a read that asked for write access would
        // fail and show a message.
        w.dlg.setFileOpener([](const fs::path& path, FileAccess access) {
            // Reading never asks for more than reading.
            return access == FileAccess::Read ? openExistingFile(path, access) : nullptr;
        });
        w.read(path("read.sav"));

        QVERIFY(w.prompts.messages.empty());
        const Doodle full = testDoodle();
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                QCOMPARE(int(w.dlg.doodle().at(x, y)), y < inkRows ? int(full.at(x, y)) : 0);
            }
        }
        // Reading leaves the file's bytes exactly as they were.
        QCOMPARE(readBytes(path("read.sav")), content);
    }

    // A save of an earlier game: its doodle from the copy the game loads,
    // its game named under the doodle, the radio buttons left as they were,
    // and written as its own game whichever button is selected. A file that
    // is a save of no game shows its bytes and says so, with no box in the way.
    void readAndWriteTheEarlierGames() {
        // A Platinum save, plus a copy of it with the test doodle patched in, which is the
        // expected result of writing that doodle into it.
        const Bytes original = testing::makeGeneralBlockSave(GamePair::Platinum, {3, 4});
        writeBytes(path("pt.sav"), original);
        Bytes holding = original;
        patchSave(holding, testDoodle(), GamePair::Platinum);
        writeBytes(path("doodle.sav"), holding);

        Window w;
        // Selecting Black/White first shows that a Platinum save ignores the radio buttons on read
        // and on write.
        QTest::mouseClick(w.child<QRadioButton>("blackWhite"), Qt::LeftButton);
        w.read(path("doodle.sav"));
        QVERIFY(w.prompts.messages.empty());
        QVERIFY(w.dlg.doodle() == testDoodle());
        QCOMPARE(w.dlg.saveStatus(), QStringLiteral("游戏：白金"));
        QVERIFY(w.dlg.selectedGamePair() == GamePair::BlackWhite);

        w.write(path("pt.sav"));
        // The write shows two messages, the pre-write warning and then the success naming
        // Platinum.
        QCOMPARE(w.prompts.messages.size(), std::size_t{2});
        QCOMPARE(w.prompts.messages[1].text, QStringLiteral("已成功导入！\n游戏：白金"));
        // The file now matches the patched copy byte for byte, so it was written as Platinum
        // rather than as the selected pair.
        QVERIFY(readBytes(path("pt.sav")) == holding);

        // Bytes all 0x5A form no recognisable save, so the read shows its raw bytes with a status
        // line and no message box.
        writeBytes(path("noise.sav"), Bytes(0x80000, 0x5A));
        w.read(path("noise.sav"));
        QCOMPARE(w.prompts.messages.size(), std::size_t{2});
        QCOMPARE(w.dlg.saveStatus(),
                 QStringLiteral(
                     "此文件不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的存档，显示的涂鸦可能只是杂乱的数据。"));
        // 0x5A is 01011010 in binary; with bit 0 leftmost, pixel 0 is paper and pixel 1 is ink.
        QVERIFY(w.dlg.doodle().at(1, 0) == 1 && w.dlg.doodle().at(0, 0) == 0);  // 0x5A, bit 0 leftmost
    }

    // Three files that cannot be opened: one already held open, one missing, and a folder with a
    // save's name. Each shows the can't-open message without caption or icon and keeps the earlier
    // doodle.
    void readThatCannotOpenLeavesTheDoodle() {
        writeBytes(path("first.sav"), saveHolding(testDoodle()));
        writeBytes(path("held.sav"), saveHolding(Doodle{}));
        QVERIFY(QDir().mkdir(m_dir.filePath(QStringLiteral("folder.sav"))));
        Window w;
        w.read(path("first.sav"));
        const Doodle before = w.dlg.doodle();
        QVERIFY(before == testDoodle());

        // Stays open for the whole loop, so every attempt on held.sav meets an open handle.
        const auto held = openExistingFile(path("held.sav"), FileAccess::Read);
        QVERIFY(held != nullptr);
        for (const char* name : {"held.sav", "missing.sav", "folder.sav"}) {
            w.prompts.messages.clear();
            w.read(path(name));
            QCOMPARE(w.prompts.messages.size(), std::size_t{1});
            QCOMPARE(w.prompts.messages[0].text, kCannotOpen);
            QVERIFY(w.prompts.messages[0].caption.isEmpty());
            QVERIFY(w.prompts.messages[0].icon == MessageIcon::None);
            QVERIFY(w.dlg.doodle() == before);
        }

        w.prompts.messages.clear();
        // No file is queued, so the picker gives nothing and nothing changes.
        w.dlg.readFromSave();  // the picker is cancelled
        QVERIFY(w.prompts.messages.empty());
        QVERIFY(w.dlg.doodle() == before);
        // The display still shows the first read's ink at the interior corner.
        QCOMPARE(w.dlg.grab().toImage().pixel(217, 8), qRgb(0, 0, 0));
    }

    void aReadErrorShowsTheFileErrorAndKeepsWhatWasRead() {
        // Whatever operation fails, the user sees the file error, and the
        // window shows exactly what the doodle now holds: new pixels where
        // they were read, the old ones elsewhere.
        Bytes bytes = saveHolding(testDoodle());
        bool reached = true;
        // Fails operation number failAt on each pass, starting from the first. The loop ends on
        // the pass where the opener never reports reaching that operation, meaning the read ran
        // with no fault.
        for (long failAt = 1; reached; ++failAt) {
            reached = false;
            Window w;
            w.dlg.setFileOpener(testing::FaultyFile::opener(bytes, failAt, &reached));
            // Bytes come from memory through the fake opener; the path matters only because the
            // error text must contain it.
            w.read("/home/player/saves/broken.sav");
            if (!reached) {
                QVERIFY(w.prompts.messages.empty());
                QVERIFY(w.dlg.doodle() == testDoodle());
                // The loop must have injected at least two faults before a clean pass, so a read
                // takes more than one operation.
                QVERIFY2(failAt > 2, "a read takes more than one operation");
                break;
            }
            QCOMPARE(w.prompts.messages.size(), std::size_t{1});
            QVERIFY(w.prompts.messages[0].icon == MessageIcon::Error);
            QVERIFY(w.prompts.messages[0].caption.isEmpty());
            QVERIFY2(w.prompts.messages[0].text.contains(QStringLiteral("/home/player/saves/broken.sav")),
                     qPrintable(w.prompts.messages[0].text));
            const Doodle expected = testDoodle();
            for (int x = 0; x < kDoodleWidth; ++x) {
                for (int y = 0; y < kDoodleHeight; ++y) {
                    const bool ink = w.dlg.doodle().isInk(x, y);
                    // Any ink present must be ink of the test doodle, because the window started
                    // all paper; the raster must match the doodle pixel for pixel.
                    QVERIFY(!ink || expected.isInk(x, y));  // a fresh window is all paper
                    QCOMPARE(w.dlg.raster().pixel(x, y), ink ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                }
            }
        }
    }

    // Both supported pairs, each with and without the footer.
    void writeToSave_data() {
        QTest::addColumn<GamePair>("pair");
        QTest::addColumn<bool>("dsv");
        QTest::newRow("black/white 2") << GamePair::BlackWhite2 << false;
        QTest::newRow("black/white") << GamePair::BlackWhite << false;
        QTest::newRow("black/white 2 dsv") << GamePair::BlackWhite2 << true;
        QTest::newRow("black/white dsv") << GamePair::BlackWhite << true;
    }

    void writeToSave() {
        QFETCH(GamePair, pair);
        QFETCH(bool, dsv);
        const QString gameName = pair == GamePair::BlackWhite ? QStringLiteral("黑/白") : QStringLiteral("黑2/白2");
        Bytes original = testing::makeSyntheticSave(pair, 3);
        // With the footer the file is longer, and the write must keep the footer intact.
        if (dsv) original = testing::withDsvFooter(original);
        writeBytes(path("source.sav"), saveHolding(testDoodle()));
        writeBytes(path("target.dsv"), original);

        Window w;
        // The radio selection must match the save's pair, or the write is refused.
        if (pair == GamePair::BlackWhite) QTest::mouseClick(w.child<QRadioButton>("blackWhite"), Qt::LeftButton);
        w.read(path("source.sav"));
        // Captured before writing, to prove the write leaves the display as it was.
        const QImage before = w.dlg.grab().toImage();

        // While the success message is up, the target must still be held so that another open
        // fails; after it, the open succeeds.
        bool lockedDuringSuccess = false;
        w.prompts.onMessage = [&](const testing::ShownMessage& m) {
            if (m.text.startsWith(QStringLiteral("已成功导入！"))) {
                lockedDuringSuccess = openExistingFile(path("target.dsv"), FileAccess::Read) == nullptr;
            }
        };
        w.write(path("target.dsv"));

        QCOMPARE(w.prompts.messages.size(), std::size_t{2});
        QCOMPARE(w.prompts.messages[0].text,
                 QStringLiteral(
                     "请一定选择口袋妖怪黑/白/黑2/白2的存档文件，并确保窗口左侧的单选框内已正确选择对应的游戏。"
                     "若选择别的文件或不对应的存档将造成不可挽回的数据损坏！\n请一定提前备份存档！\n按“确定”继续"));
        QCOMPARE(w.prompts.messages[0].caption, kWarning);
        QVERIFY(w.prompts.messages[0].icon == MessageIcon::Warning);
        QCOMPARE(w.prompts.messages[1].text, QStringLiteral("已成功导入！\n游戏：") + gameName);
        QVERIFY(w.prompts.messages[1].caption.isEmpty());
        QVERIFY(w.prompts.messages[1].icon == MessageIcon::None);
        QVERIFY(lockedDuringSuccess);
        QVERIFY(openExistingFile(path("target.dsv"), FileAccess::Read) != nullptr);  // closed afterwards

        const Bytes written = readBytes(path("target.dsv"));
        QCOMPARE(written.size(), original.size());
        // Only with the footer are its last 122 bytes required to be unchanged; for plain saves
        // the check passes through the || !dsv.
        QVERIFY(std::equal(written.end() - 122, written.end(), original.end() - 122) || !dsv);
        // Every checksum in the written save must hold for the chosen pair.
        QCOMPARE(testing::checksumFaults(written, pair), std::vector<std::string>{});
        QVERIFY(w.dlg.doodle() == testDoodle());
        QVERIFY(w.dlg.grab().toImage() == before);

        w.read(path("target.dsv"));  // the doodle reads back
        QVERIFY(w.dlg.doodle() == testDoodle());

        // The save as it was, kept before the first byte was written.
        const std::set<std::string> backups = fileNames(backupFolder());
        QCOMPARE(backups.size(), std::size_t{1});
        QVERIFY2(backups.begin()->starts_with("target.dsv.") && backups.begin()->ends_with(".bak"),
                 backups.begin()->c_str());
        QVERIFY(readBytes(backupFolder() / *backups.begin()) == original);
    }

    // Each row is a file, the selected pair, and the exact refusal text, which must follow the
    // pre-write warning.
    void writeRefusesWhatIsNotASaveOfTheSelectedPair_data() {
        QTest::addColumn<Bytes>("content");
        QTest::addColumn<GamePair>("selected");
        QTest::addColumn<QString>("message");
        const QString notASave = QStringLiteral(
            "此文件不是有效的钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2存档（可能已损坏或格式不同）。存档未被修改。");
        Bytes deleted = testing::makeSyntheticSave(GamePair::BlackWhite);
        // Sets two bytes to 0xFF at the same place in both copies, 0x24000 apart, so neither copy
        // is usable.
        deleted[0x23F9A] = deleted[0x23F9B] = deleted[0x47F9A] = deleted[0x47F9B] = 0xFF;  // in both copies
        Bytes tooShort = testing::makeSyntheticSave(GamePair::BlackWhite2);
        // Truncated to 0x40000 bytes, too short for the pair.
        tooShort.resize(0x40000);
        // 600000 bytes of 0x5A with only a PNG signature in front.
        Bytes picture(600000, 0x5A);  // a PNG's signature, then anything
        const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::copy(std::begin(signature), std::end(signature), picture.begin());

        QTest::newRow("black/white save, black/white 2 selected")
            << testing::makeSyntheticSave(GamePair::BlackWhite) << GamePair::BlackWhite2
            << QStringLiteral(
                   "此存档属于“黑/白”，与所选的“黑2/白2”不符。请在窗口左侧选择对应的游戏后再试。存档未被修改。");
        QTest::newRow("black/white 2 save, black/white selected")
            << testing::makeSyntheticSave(GamePair::BlackWhite2) << GamePair::BlackWhite
            << QStringLiteral(
                   "此存档属于“黑2/白2”，与所选的“黑/白”不符。请在窗口左侧选择对应的游戏后再试。存档未被修改。");
        QTest::newRow("too short") << tooShort << GamePair::BlackWhite2 << notASave;
        QTest::newRow("all 0xFF") << Bytes(0x80000, 0xFF) << GamePair::BlackWhite2 << notASave;
        QTest::newRow("a picture file") << picture << GamePair::BlackWhite << notASave;
        QTest::newRow("deleted in game") << deleted << GamePair::BlackWhite << notASave;
    }

    void writeRefusesWhatIsNotASaveOfTheSelectedPair() {
        QFETCH(Bytes, content);
        QFETCH(GamePair, selected);
        QFETCH(QString, message);
        writeBytes(path("refused.sav"), content);
        Window w;
        if (selected == GamePair::BlackWhite) QTest::mouseClick(w.child<QRadioButton>("blackWhite"), Qt::LeftButton);
        // The file must already be closed by the time the refusal is shown.
        bool closedDuringMessage = false;
        w.prompts.onMessage = [&](const testing::ShownMessage& m) {
            if (m.text == message) {
                closedDuringMessage = openExistingFile(path("refused.sav"), FileAccess::Read) != nullptr;
            }
        };
        w.write(path("refused.sav"));

        QCOMPARE(w.prompts.messages.size(), std::size_t{2});
        QCOMPARE(w.prompts.messages[1].text, message);
        QVERIFY(w.prompts.messages[1].caption.isEmpty());
        QVERIFY(w.prompts.messages[1].icon == MessageIcon::None);
        QVERIFY(closedDuringMessage);
        QVERIFY(readBytes(path("refused.sav")) == content);
        // A refused write neither changes the file nor makes a backup.
        QVERIFY(fileNames(backupFolder()).empty());  // nothing was written, nothing backed up
    }

    void writeThatCannotOpenOrIsCancelledWritesNothing() {
        const Bytes save = testing::makeSyntheticSave(GamePair::BlackWhite2);
        writeBytes(path("readonly.sav"), save);
        writeBytes(path("held.sav"), save);
        // Owner and group may only read, so opening for writing fails.
        fs::permissions(path("readonly.sav"), fs::perms::owner_read | fs::perms::group_read);
        auto held = openExistingFile(path("held.sav"), FileAccess::Read);
        QVERIFY(held != nullptr);

        Window w;
        for (const char* name : {"readonly.sav", "held.sav", "missing.sav"}) {
            w.prompts.messages.clear();
            w.write(path(name));
            // Each attempt shows the warning, then the can't-open message.
            QCOMPARE(w.prompts.messages.size(), std::size_t{2});
            QCOMPARE(w.prompts.messages[1].text, kCannotOpen);
        }
        held.reset();  // Windows lets no one read what another open has locked
        QVERIFY(readBytes(path("readonly.sav")) == save);
        QVERIFY(readBytes(path("held.sav")) == save);
        QVERIFY(!fs::exists(path("missing.sav")));
        QVERIFY(fileNames(backupFolder()).empty());

        w.prompts.messages.clear();
        // The warning comes first; the picker then gets no queued file, so only the warning is
        // recorded.
        w.dlg.writeToSave();  // the warning, then a cancelled picker
        QCOMPARE(w.prompts.messages.size(), std::size_t{1});
        QCOMPARE(w.prompts.messages[0].caption, kWarning);
        // The three writes above and this one each recorded a picker filter, giving four.
        QCOMPARE(w.prompts.openFilters.size(), std::size_t{4});
    }

    // Fails operation number failAt on the in-memory save each pass, stopping once a pass
    // completes without reaching the fault, and sorts each outcome by its message.
    void aWriteErrorShowsTheFileErrorAndNoSuccess() {
        // A fault at every operation on the save, the backup's reading of it
        // included: never success, and always one copy whose checksums hold.
        // Before the first byte is written the save is as it was; after it,
        // the file-error box says so and names the backup.
        const Bytes original = testing::makeSyntheticSave(GamePair::BlackWhite2);
        bool sawBackupFail = false;
        bool sawPartlyWritten = false;
        bool reached = true;
        for (long failAt = 1; reached; ++failAt) {
            // Backups from the previous pass are removed so each pass counts only its own.
            fs::remove_all(backupFolder());
            reached = false;
            // A fresh copy each pass, read and written in place by the faulty file.
            Bytes bytes = original;
            Window w;
            w.dlg.setFileOpener(testing::FaultyFile::opener(bytes, failAt, &reached));
            w.write("/home/player/saves/game.sav");
            QCOMPARE(w.prompts.messages.size(), std::size_t{2});
            const testing::ShownMessage& shown = w.prompts.messages[1];
            if (!reached) {
                // A pass with no fault must end in the success message with every checksum
                // holding.
                QCOMPARE(shown.text, kWriteDone + kWrittenForBlackWhite2);
                QCOMPARE(testing::checksumFaults(bytes, GamePair::BlackWhite2), std::vector<std::string>{});
                break;
            }
            QVERIFY(shown.caption.isEmpty());
            // Whatever the fault, at least one of the two doodle copies keeps valid checksums.
            QVERIFY(testing::doodleChecksumsHold(bytes, GamePair::BlackWhite2, 0) ||
                    testing::doodleChecksumsHold(bytes, GamePair::BlackWhite2, 1));
            const bool partly = shown.text.contains(kPartlyWritten);
            // Without the partly-written note, the save must be byte-identical to the original.
            if (!partly) QVERIFY2(bytes == original, qPrintable(shown.text));
            const std::set<std::string> backups = fileNames(backupFolder());
            // A fault while the backup reads the save stops the write: no icon, no backup file,
            // and the save untouched.
            if (shown.text.startsWith(kBackupFailed + QLatin1Char('\n'))) {
                QVERIFY(shown.icon == MessageIcon::None);
                QVERIFY(backups.empty());
                sawBackupFail = true;
                continue;
            }
            // Any other failure uses the error icon and names the save path on its own line.
            QVERIFY(shown.icon == MessageIcon::Error);
            QVERIFY(shown.text.contains(QStringLiteral("：\n/home/player/saves/game.sav\n")));
            // After bytes may have changed, the message ends with the backup's path, and that
            // backup holds the original save.
            if (partly) {
                QCOMPARE(backups.size(), std::size_t{1});
                const fs::path backup = backupFolder() / *backups.begin();
                QVERIFY2(shown.text.endsWith(QStringLiteral("\n") + qStringFromPath(backup)), qPrintable(shown.text));
                QVERIFY(readBytes(backup) == original);
                sawPartlyWritten = true;
            }
        }
        // Both kinds of failure must occur during the sweep, or the faults never reached those
        // stages.
        QVERIFY(sawBackupFail);
        QVERIFY(sawPartlyWritten);
    }

    void aSaveThatCannotBeBackedUpIsNotWritten() {
        const Bytes original = testing::makeSyntheticSave(GamePair::BlackWhite2);
        writeBytes(path("game.sav"), original);
        writeBytes(path("in the way"), {'x'});
        Window w;
        // The backup folder would sit under a regular file, so creating it fails before the save
        // is opened for writing.
        w.dlg.setBackupFolder(path("in the way") / "backups");
        w.write(path("game.sav"));

        QCOMPARE(w.prompts.messages.size(), std::size_t{2});
        const testing::ShownMessage& shown = w.prompts.messages[1];
        QVERIFY2(shown.text.startsWith(kBackupFailed + QStringLiteral("\n无法建立文件夹，路径上有同名的文件：\n") +
                                       qStringFromPath(path("in the way") / "backups")),
                 qPrintable(shown.text));
        QVERIFY(shown.caption.isEmpty());
        QVERIFY(shown.icon == MessageIcon::None);
        QVERIFY(readBytes(path("game.sav")) == original);
        // A read-write open succeeds afterwards, so the window did not keep the save open.
        QVERIFY(openExistingFile(path("game.sav"), FileAccess::ReadWrite) != nullptr);  // closed again
    }

    // A copy damaged before the write: written all the same, and the
    // success says what was wrong, as varnel-cli does.
    void aCopyDamagedBeforeTheWriteIsTold() {
        Bytes original = testing::makeSyntheticSave(GamePair::BlackWhite2);
        // 0x26000 + 0x1DD00 is 0x43D00, the offset the message reports for block 40. The fifth
        // byte after it is flipped, which breaks that block's checksum and its checksum-table
        // entry.
        original[0x26000 + 0x1DD00 + 5] ^= 0x5A;  // block 40 of the second copy
        writeBytes(path("game.sav"), original);
        Window w;
        w.write(path("game.sav"));
        QCOMPARE(w.prompts.messages.back().text,
                 kWriteDone + kWrittenForBlackWhite2 +
                     QStringLiteral("\n第 2 份数据在写入前已损坏：数据块校验和错误：块 40（0x43D00）；"
                                    "校验表中与数据块不符的条目：块 40（0x43D00）。"));
        // The second copy's doodle checksums hold after the write, despite the earlier damage.
        QVERIFY(testing::doodleChecksumsHold(readBytes(path("game.sav")), GamePair::BlackWhite2, 1));
    }

    // varnel-cli against the window: read gives the very file of the window's
    // read and export, and write, given that file, the very save of the
    // window's write.
    void cliReadAndWriteGiveWhatTheWindowGives_data() {
        QTest::addColumn<GamePair>("pair");
        QTest::newRow("black/white 2") << GamePair::BlackWhite2;
        QTest::newRow("black/white") << GamePair::BlackWhite;
    }

    void cliReadAndWriteGiveWhatTheWindowGives() {
        QFETCH(GamePair, pair);
        writeBytes(path("source.sav"), saveHolding(testDoodle()));
        const Bytes original = testing::makeSyntheticSave(pair, 9);
        writeBytes(path("window.sav"), original);
        writeBytes(path("cli.sav"), original);
        // Relative .sav and .bmp arguments are mapped into the temporary folder before the
        // command-line tool runs, and a non-zero exit fails with its error output.
        const auto run = [this](QStringList arguments) {
            for (QString& argument : arguments) {
                if (argument.endsWith(QLatin1String(".sav")) || argument.endsWith(QLatin1String(".bmp"))) {
                    argument = m_dir.filePath(argument);
                }
            }
            const testing::CliResult result = testing::runCli(arguments);
            QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        };

        Window w;
        if (pair == GamePair::BlackWhite) QTest::mouseClick(w.child<QRadioButton>("blackWhite"), Qt::LeftButton);
        w.read(path("source.sav"));
        w.exportDoodle(path("window.bmp"));
        w.write(path("window.sav"));
        QVERIFY(w.prompts.messages.back().text.startsWith(kWriteDone + QStringLiteral("\n游戏：")));

        // The source save is zero apart from its doodle block, so the tool's read only has that
        // block to go on.
        run({"read", "source.sav", "-o", "cli.bmp", "--force"});  // only its doodle block is filled
        QVERIFY(readBytes(path("cli.bmp")) == readBytes(path("window.bmp")));
        run({"write", "cli.sav", "--doodle", "cli.bmp"});
        // Writing the exported bitmap into an identical save must give byte-for-byte what the
        // window wrote.
        QVERIFY(readBytes(path("cli.sav")) == readBytes(path("window.sav")));
        QVERIFY(readBytes(path("cli.sav")) != original);
    }

    // A window that was never shown still exports: the 36918-byte file has only 0xFF after its
    // 54-byte header, so the raster is white without a paint.
    void anExportBeforeTheWindowIsShownIsWhite() {
        ScriptedPrompts prompts;
        MainWindow dlg(&prompts);  // never shown, never painted
        prompts.saveAnswers.push_back(path("unpainted.bmp"));
        dlg.exportToImage();
        QCOMPARE(prompts.messages.back().text, kExportDone);
        const Bytes file = readBytes(path("unpainted.bmp"));
        QCOMPARE(file.size(), std::size_t{36918});
        QVERIFY(std::all_of(file.begin() + 54, file.end(), [](std::uint8_t b) { return b == 0xFF; }));
    }

    void exportStoresAFreshWindowAsAWhite24BitBitmap() {
        Window w;
        const QImage raster = w.dlg.raster();
        w.exportDoodle(path("fresh.bmp"));

        QCOMPARE(w.prompts.saveFilters.size(), std::size_t{1});
        QCOMPARE(w.prompts.saveFilters[0].name, QStringLiteral("Bitmap"));
        QCOMPARE(w.prompts.saveFilters[0].patterns, QStringList({"*.bmp", "*.png"}));
        // Bitmap is the default suffix when the typed name has none.
        QCOMPARE(w.prompts.saveSuffixes[0], QStringLiteral("bmp"));
        QCOMPARE(w.prompts.messages.size(), std::size_t{1});
        QCOMPARE(w.prompts.messages[0].text, kExportDone);
        QVERIFY(w.prompts.messages[0].caption.isEmpty());
        QVERIFY(w.prompts.messages[0].icon == MessageIcon::None);
        // Written off the window's thread, which a slow disk would freeze; never cut short.
        QCOMPARE(w.prompts.waits.size(), std::size_t{1});
        QCOMPARE(w.prompts.waits[0].text, QStringLiteral("正在导出图片…"));
        QVERIFY(w.prompts.waits[0].cancel == Cancel::Never);

        const Bytes file = readBytes(path("fresh.bmp"));
        // 54 header bytes plus 192 × 64 pixels × 3 bytes, which is 54 + 36864 = 36918. Rows are
        // 576 bytes, a multiple of four, so there is no padding.
        QCOMPARE(file.size(), std::size_t{36918});
        const struct {
            std::size_t offset;
            int size;
            std::uint32_t value;
            const char* field;
        } header[] = {
            {0, 2, 0x4D42, "signature BM"},
            {2, 4, 36918, "file size"},
            {6, 2, 0, "reserved"},
            {8, 2, 0, "reserved"},
            {10, 4, 54, "pixel data offset"},
            {14, 4, 40, "info header size"},
            {18, 4, 192, "width"},
            {22, 4, 64, "height, positive: bottom row first"},
            {26, 2, 1, "planes"},
            {28, 2, 24, "bits per pixel"},
            {30, 4, 0, "compression"},
            {34, 4, 0, "image size"},
            {38, 4, 0, "horizontal resolution"},
            {42, 4, 0, "vertical resolution"},
            {46, 4, 0, "colours used"},
            {50, 4, 0, "important colours"},
        };
        for (const auto& field : header) {
            // Header fields are little-endian, read at their offsets as 16 or 32 bits.
            const std::uint32_t value = field.size == 2 ? readU16le(file, field.offset) : readU32le(file, field.offset);
            QVERIFY2(value == field.value, field.field);
        }
        QVERIFY(std::all_of(file.begin() + 54, file.end(), [](std::uint8_t b) { return b == 255; }));
        QVERIFY(w.dlg.raster() == raster);

        // A second picker with no queued file records a second filter and shows nothing.
        w.dlg.exportToImage();  // the picker is cancelled: nothing is shown
        QCOMPARE(w.prompts.saveFilters.size(), std::size_t{2});
        QCOMPARE(w.prompts.messages.size(), std::size_t{1});
    }

    // Rows are stored bottom-up at 576 bytes each after the 54-byte header. (0, 0) is in the last
    // file row, 54 + 63 × 576 = 36342; (191, 63) is in the first file row, 54 + 191 × 3 = 627.
    void exportPutsEachDoodlePixelInItsPlace_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("offset");
        QTest::newRow("(0, 0): first pixel of the last file row") << 0 << 0 << 36342;
        QTest::newRow("(191, 63): last pixel of the first file row") << 191 << 63 << 627;
    }

    void exportPutsEachDoodlePixelInItsPlace() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, offset);
        Doodle doodle;
        doodle.at(x, y) = 1;
        writeBytes(path("one pixel.sav"), saveHolding(doodle));
        Window w;
        w.read(path("one pixel.sav"));
        w.exportDoodle(path("one pixel.bmp"));

        const Bytes file = readBytes(path("one pixel.bmp"));
        QCOMPARE(file.size(), std::size_t{36918});
        // Only the three bytes of the one ink pixel are zero, and every other pixel byte is 255.
        for (std::size_t at = 54; at < file.size(); ++at) {
            const bool ink = at >= std::size_t(offset) && at < std::size_t(offset) + 3;
            QVERIFY2(file[at] == (ink ? 0 : 255), qPrintable(QStringLiteral("byte %1 is %2").arg(at).arg(file[at])));
        }
    }

    // Exporting over a 50000-byte file leaves exactly 36918 bytes, so no old tail survives, and it
    // matches a fresh export to a new name.
    void anExportReadsBackAsTheDoodleAndReplacesAnOlderFileWhole() {
        writeBytes(path("doodle.sav"), saveHolding(testDoodle()));
        writeBytes(path("older.bmp"), Bytes(50000, 0x5A));
        Window w;
        w.read(path("doodle.sav"));
        w.exportDoodle(path("older.bmp"));
        w.exportDoodle(path("again.bmp"));
        QCOMPARE(w.prompts.messages.size(), std::size_t{2});
        QCOMPARE(w.prompts.messages[1].text, kExportDone);

        const Bytes file = readBytes(path("older.bmp"));
        QCOMPARE(file.size(), std::size_t{36918});
        QVERIFY(file == readBytes(path("again.bmp")));
        // Varnel's core makes the very same bytes from the doodle alone.
        QVERIFY(file == encodeBitmapFile(doodleBitmap(testDoodle())));

        // Reading the file back as an image checks that the bytes form a valid BMP with the
        // doodle's pixels.
        QImageReader reader(m_dir.filePath(QStringLiteral("older.bmp")));
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage picture = reader.read();
        QCOMPARE(picture.size(), QSize(kDoodleWidth, kDoodleHeight));
        const Doodle expected = testDoodle();
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                QCOMPARE(picture.pixel(x, y), expected.isInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        }
    }

    // An upper-case PNG suffix still picks PNG output, with the bytes the core's PNG encoder gives
    // for the doodle.
    void anExportNamedPngIsAOneBitPng() {
        writeBytes(path("doodle.sav"), saveHolding(testDoodle()));
        Window w;
        w.read(path("doodle.sav"));
        w.exportDoodle(path("doodle.PNG"));
        QCOMPARE(w.prompts.messages.back().text, kExportDone);
        const Bytes file = readBytes(path("doodle.PNG"));
        QVERIFY(file == encodeDoodlePng(testDoodle()));

        QImageReader reader(m_dir.filePath(QStringLiteral("doodle.PNG")));
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage picture = reader.read();
        // A depth of 1 means one bit per pixel.
        QCOMPARE(picture.depth(), 1);
        QCOMPARE(picture.size(), QSize(kDoodleWidth, kDoodleHeight));
        const Doodle expected = testDoodle();
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) {
                QCOMPARE(picture.pixel(x, y), expected.isInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        }
    }

    // Four exports that cannot complete. Each shows only the failure message, and the doodle,
    // raster, display and existing files all stay as they were.
    void anExportThatCannotWriteSaysSoAndChangesNothing() {
        const fs::path folder = path("export failures");
        fs::create_directory(folder);
        const Bytes older(50000, 0x5A);
        for (const char* name : {"readonly.bmp", "held.bmp", "full.bmp"}) writeBytes(folder / name, older);
        fs::permissions(folder / "readonly.bmp", fs::perms::owner_read | fs::perms::group_read);
        auto held = openExistingFile(folder / "held.bmp", FileAccess::Read);
        QVERIFY(held != nullptr);
        writeBytes(path("doodle.sav"), saveHolding(testDoodle()));

        Window w;
        w.read(path("doodle.sav"));
        // A deep copy, so later comparisons are against the raster as it was before any export
        // attempt.
        const QImage raster = w.dlg.raster().copy();
        // 194 by 66 at (216, 7): the red frame and the doodle inside it.
        const QRect display(216, 7, 194, 66);  // the doodle in its red frame
        const QImage shown = w.dlg.grab(display).toImage();
        const struct {
            const char* what;
            fs::path target;
            FileCreator createFile;
        } cases[] = {
            {"read-only file", folder / "readonly.bmp", createNewFile},
            {"missing folder", folder / "missing" / "new.bmp", createNewFile},
            {"file held by another open", folder / "held.bmp", createNewFile},
            {"disk full part-way", folder / "full.bmp", testing::FullDisk::creator(20000)},
        };
        for (const auto& c : cases) {
            w.prompts.messages.clear();
            w.dlg.setFileCreator(c.createFile);
            w.exportDoodle(c.target);
            QVERIFY2(w.prompts.messages.size() == 1, c.what);
            QVERIFY2(w.prompts.messages[0].text == kExportFailed, c.what);
            QVERIFY(w.prompts.messages[0].caption.isEmpty());
            QVERIFY(w.prompts.messages[0].icon == MessageIcon::None);
            QVERIFY2(w.dlg.doodle() == testDoodle(), c.what);
            QVERIFY2(w.dlg.raster() == raster, c.what);
        }
        QVERIFY(w.dlg.grab(display).toImage() == shown);
        held.reset();  // Windows lets no one read what another open has locked
        // No new files appear, so the missing folder was not created and no partial file was left
        // behind.
        QCOMPARE(fileNames(folder), (std::set<std::string>{"readonly.bmp", "held.bmp", "full.bmp"}));
        for (const char* name : {"readonly.bmp", "held.bmp", "full.bmp"}) {
            QVERIFY2(readBytes(folder / name) == older, name);
        }
    }

    // A message with an empty caption takes the executable's base name as its title; the path
    // helper strips the folder and any .exe suffix.
    void messagesWithoutACaptionShowTheApplicationName() {
        QCOMPARE(executableBaseNameFromPath(QStringLiteral("C:/Games/tool.exe")), QStringLiteral("tool"));
        QCOMPARE(executableBaseNameFromPath(QStringLiteral("/usr/local/bin/tool")), QStringLiteral("tool"));
        QCOMPARE(executableBaseNameFromPath(QStringLiteral("/opt/Varnel")), QStringLiteral("Varnel"));
        QCOMPARE(executableBaseName(), QStringLiteral("MainWindowTest"));

        QWidget owner;
        QtPrompts prompts(&owner);
        struct Seen {
            QString title, text;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            int buttons = 0;
        };
        auto showAndRead = [&](const QString& caption, MessageIcon icon) {
            Seen seen;
            // showMessage blocks in the modal box's event loop. A zero-delay timer runs inside
            // that loop, reads the box's title, text, icon and button count, then accepts it so
            // the call returns.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                seen = {box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())};
                box->accept();
            });
            prompts.showMessage(QStringLiteral("一\n二"), caption, icon);
            return seen;
        };
        const Seen plain = showAndRead(QString(), MessageIcon::None);
        QCOMPARE(plain.title, QStringLiteral("MainWindowTest"));
        QCOMPARE(plain.text, QStringLiteral("一\n二"));
        QCOMPARE(plain.icon, QMessageBox::NoIcon);
        QCOMPARE(plain.buttons, 1);
        const Seen warning = showAndRead(kWarning, MessageIcon::Warning);
        QCOMPARE(warning.title, kWarning);
        QCOMPARE(warning.icon, QMessageBox::Warning);
        // The error icon appears as Qt's critical icon.
        QCOMPARE(showAndRead(QString(), MessageIcon::Error).icon, QMessageBox::Critical);
    }
};

// Creates the application object that the widgets need, then runs the slots. The moc include
// supplies the meta-object code for the Q_OBJECT class declared in this source file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
