/*
 * Qt Test suites for the picture conversion dialog, the window's import command and varnel-cli
 * convert. Five test objects run one after another from main under a single TemporarySettings. The
 * pictures are generated in code, so every expected result can be computed. Previews are grabbed
 * from the dialog and compared pixel by pixel with a direct conversion using the same options. The
 * CLI suites drive a MainWindow through ScriptedPrompts: they queue file answers and script the
 * dialog, then export a bitmap and compare it byte for byte with the CLI's output. The method
 * suites clear the remembered "conversion" settings before each test, because the dialog restores
 * the method choices last accepted.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "ScriptedPrompts.hpp"
#include "MainWindow.hpp"
#include "TemporarySettings.hpp"
#include "ConversionDialog.hpp"
#include "LayoutUnits.hpp"
#include "Picture.hpp"
#include "UserSettings.hpp"
#include "QtPath.hpp"
#include "support/CliProcess.hpp"
#include "convert/PictureFit.hpp"
#include "support/ZoomTable.hpp"

using namespace varnel;

namespace {

// A picture whose every pixel differs from its neighbours: black and white
// stripes of different widths across and down, so any shift shows.
QImage stripedPicture(int width = 400, int height = 200) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A pixel is dark when (x²/7 + 3y) mod 5 is 0 or 1. For example, (0,0) gives 0, which
            // is dark; (0,1) gives 3, which is light; (3,0) gives 1, which is dark. Because x²
            // grows faster to the right, the stripes narrow across the picture.
            const bool dark = (x * x / 7 + y * 3) % 5 < 2;
            // Light pixels are 250, not 255: their channels sum to 750, below the 765 of pure
            // white, so a threshold can tell them from the area outside the picture.
            image.setPixel(x, y, dark ? qRgb(0, 0, 0) : qRgb(250, 250, 250));
        }
    }
    return image;
}

Doodle previewOf(ConversionDialog& dlg) {
    // The preview is drawn at the dialog's top-left corner, one screen pixel per doodle pixel.
    // Only pure black counts as ink; every other colour counts as paper.
    const QImage shot = dlg.grab(QRect(0, 0, kDoodleWidth, kDoodleHeight)).toImage();
    Doodle doodle;
    for (int x = 0; x < kDoodleWidth; ++x) {
        for (int y = 0; y < kDoodleHeight; ++y) doodle.at(x, y) = shot.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    }
    return doodle;
}

// The expected preview comes from the conversion itself, called with the same picture and options.
Doodle expectedDoodle(const Picture& picture, ConversionOptions options) {
    Doodle doodle;
    convertImageToDoodle(picture.view(), options, doodle);
    return doodle;
}

// Answers the options dialog as a user would: a real dialog over the
// command's picture, driven by steps; its options count when it was accepted.
template <typename Steps>
void answerDialog(testing::ScriptedPrompts& prompts, Steps steps) {
    // The lambda copies steps, so the caller's objects must outlive it only when steps captures
    // them by reference.
    prompts.answerOptions = [steps](const Picture& picture) -> std::optional<ConversionOptions> {
        ConversionDialog dlg(picture);
        dlg.show();
        // A dialog that is never exposed counts as cancelled, so the command sees no options.
        if (!QTest::qWaitForWindowExposed(&dlg)) return std::nullopt;
        steps(dlg);
        // Options count only from an accepted dialog. Escape, or steps that never accept, yield
        // nullopt, as a user's cancel would.
        if (dlg.result() != QDialog::Accepted) return std::nullopt;
        return dlg.options();
    };
}

// Imports the picture in the window, the options dialog answered by the
// prompts, and exports the doodle; varnel-cli converts the same picture with
// the options given: the two files must be the same. imported, if given,
// receives the window's doodle.
void expectCliGivesTheWindowsFile(testing::ScriptedPrompts& prompts, const QString& picture, const QStringList& options,
                                  const QTemporaryDir& folder, Doodle* imported = nullptr) {
    const QString windowBitmap = folder.filePath(QStringLiteral("window.bmp"));
    const QString cliBitmap = folder.filePath(QStringLiteral("cli.bmp"));
    MainWindow window(&prompts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The prompts answer the file picker from this queue, so the path must be queued before
    // importFromImage asks for it.
    prompts.openAnswers.push_back(pathFromQString(picture));
    window.importFromImage();
    // The doodle is copied before export, so the caller sees exactly what was imported.
    if (imported != nullptr) *imported = window.doodle();
    prompts.saveAnswers.push_back(pathFromQString(windowBitmap));
    window.exportToImage();
    // The last message must be the export success text; a failed export stops the comparison here.
    QCOMPARE(prompts.messages.back().text, QStringLiteral("成功导出图片！"));

    // The row's options follow "convert picture -o cli.bmp", so each row only lists the flags that
    // differ from the defaults.
    const testing::CliResult result = testing::runCli(QStringList{"convert", picture, "-o", cliBitmap} + options);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QFile windowFile(windowBitmap);
    QFile cliFile(cliBitmap);
    QVERIFY(windowFile.open(QIODevice::ReadOnly) && cliFile.open(QIODevice::ReadOnly));
    // The CLI's bitmap must equal the window's byte for byte, not just in pixels.
    QCOMPARE(cliFile.readAll(), windowFile.readAll());
}

}  // namespace

class ConversionDialogTest : public QObject {
    Q_OBJECT

    Picture m_picture{stripedPicture()};

    // Each test builds its own dialog, shown and exposed, so grabs and mouse events reach real
    // widgets.
    struct Dialog {
        ConversionDialog dlg;
        explicit Dialog(const Picture& picture) : dlg(picture) {
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        }
        QSlider* slider(const char* name) { return dlg.findChild<QSlider*>(QString::fromLatin1(name)); }
        QString zoomLabel() { return dlg.findChild<QLabel*>(QStringLiteral("zoomLabel"))->text(); }
        void click(const char* button) {
            QTest::mouseClick(dlg.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        }
        // The drag moves through the midpoint before the end point, so the dialog sees motion
        // between press and release.
        void Drag(QPoint from, QPoint to) {
            QTest::mousePress(&dlg, Qt::LeftButton, {}, from);
            QTest::mouseMove(&dlg, (from + to) / 2);
            QTest::mouseMove(&dlg, to);
            QTest::mouseRelease(&dlg, Qt::LeftButton, {}, to);
        }
    };

private slots:
    void startsFromTheInitialOptions() {
        Dialog d(m_picture);
        QCOMPARE(d.dlg.windowTitle(), QStringLiteral("图片转换选项"));
        // A fresh dialog reports exactly the default ConversionOptions, before any control is
        // touched.
        QVERIFY(d.dlg.options() == ConversionOptions{});
        QCOMPARE(d.slider("thresholdLow")->value(), 256);
        QCOMPARE(d.slider("thresholdHigh")->value(), 512);
        QCOMPARE(d.slider("zoom")->value(), 100);
        QCOMPARE(d.slider("thresholdLow")->maximum(), 768);
        QCOMPARE(d.slider("zoom")->maximum(), 200);
        // Until the zoom is changed, the label reads "100%", without decimals.
        QCOMPARE(d.zoomLabel(), QStringLiteral("100%"));
        QVERIFY(d.dlg.findChild<QPushButton*>(QStringLiteral("ok"))->isDefault());
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, {}));
        // The preview corner is free of controls.
        for (QWidget* child : d.dlg.findChildren<QWidget*>()) {
            // No child widget may overlap the 192 × 64 corner, so the preview is never hidden and
            // presses there reach the dialog.
            QVERIFY2(!child->geometry().intersects(QRect(0, 0, 192, 64)), qPrintable(child->objectName()));
        }
    }

    void zoomPositionsGiveScaleAndLabel_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<float>("scale");
        QTest::addColumn<QString>("label");
        for (const auto& c : testing::kZoomCases) {
            // Each row takes its name from the case's label, so a failure names the zoom that
            // broke.
            QTest::newRow(c.label) << c.position << c.scale << QString::fromLatin1(c.label);
        }
    }

    void zoomPositionsGiveScaleAndLabel() {
        QFETCH(int, position);
        QFETCH(float, scale);
        QFETCH(QString, label);
        Dialog d(m_picture);
        // Dragged by its thumb and let go: even a drag back to 100 ends the "100%".
        QSlider* zoom = d.slider("zoom");
        zoom->setSliderDown(true);
        zoom->setSliderPosition(position);
        zoom->setSliderDown(false);
        QCOMPARE(d.dlg.options().scale, scale);
        QCOMPARE(d.zoomLabel(), label);
        ConversionOptions expected;
        expected.scale = scale;
        // The preview must follow the new scale alone, with every other option at its default.
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, expected));
    }

    void thresholdsPushEachOther() {
        Dialog d(m_picture);
        // Moving low to 600, above high's 512, pushes high up to 600 as well. Moving high down to
        // 100 then pulls low down with it.
        d.slider("thresholdLow")->setSliderPosition(600);
        QCOMPARE(d.dlg.options().thresholdLow, 600);
        QCOMPARE(d.dlg.options().thresholdHigh, 600);
        QCOMPARE(d.slider("thresholdHigh")->value(), 600);
        d.slider("thresholdHigh")->setSliderPosition(100);
        QCOMPARE(d.dlg.options().thresholdHigh, 100);
        QCOMPARE(d.dlg.options().thresholdLow, 100);
        QCOMPARE(d.slider("thresholdLow")->value(), 100);

        // The keyboard acts exactly as the mouse does.
        QSlider* low = d.slider("thresholdLow");
        low->setFocus();
        // End sends low to its maximum of 768, which pushes high to 768 too.
        QTest::keyClick(low, Qt::Key_End);
        QCOMPARE(d.dlg.options().thresholdLow, 768);
        QCOMPARE(d.dlg.options().thresholdHigh, 768);
        // PageDown lowers low by one page step; high stays at 768 because low is now below it.
        QTest::keyClick(low, Qt::Key_PageDown);
        QCOMPARE(d.dlg.options().thresholdLow, low->value());
        QVERIFY(low->value() < 768);
        QCOMPARE(d.dlg.options().thresholdHigh, 768);
        QSlider* zoom = d.slider("zoom");
        zoom->setFocus();
        // Home is zoom position 0, which is a scale of 0.1.
        QTest::keyClick(zoom, Qt::Key_Home);
        QCOMPARE(d.dlg.options().scale, 0.1f);
        // One step right is position 1. Once the zoom has moved, the label shows two decimals.
        QTest::keyClick(zoom, Qt::Key_Right);
        QCOMPARE(d.dlg.options().scale, scaleOfZoomPosition(1));
        QCOMPARE(d.zoomLabel(), QStringLiteral("10.23%"));
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, d.dlg.options()));
    }

    void previewAtTheThresholdExtremes() {
        Dialog d(m_picture);
        Doodle white, black, checkerboard;
        // A default Doodle is all paper, so white needs no filling; black is all ink.
        black.pixels.fill(1);
        for (int x = 0; x < kDoodleWidth; ++x) {
            for (int y = 0; y < kDoodleHeight; ++y) checkerboard.at(x, y) = (x + y) % 2;
        }
        // Setting high to 0 pulls low down to 0 too, so nothing falls below low and nothing lies
        // between: all paper.
        d.slider("thresholdHigh")->setSliderPosition(0);
        QVERIFY(previewOf(d.dlg) == white);
        // With high at 768 and low still at 0, every pixel falls between the two, which the
        // preview shows as the checkerboard (x + y) mod 2.
        d.slider("thresholdHigh")->setSliderPosition(768);
        QVERIFY(previewOf(d.dlg) == checkerboard);
        // Low at 768 pushes both thresholds to the top, so every pixel falls below low: all ink.
        d.slider("thresholdLow")->setSliderPosition(768);
        QVERIFY(previewOf(d.dlg) == black);
    }

    void dragsMoveThePictureWithTheMouse() {
        // Positions 0, 100 and 200 cover the smallest, initial and largest zoom. The drag must
        // give the same offset at each.
        for (const int zoom : {0, 100, 200}) {
            Dialog d(m_picture);
            d.slider("zoom")->setSliderPosition(zoom);
            d.Drag({50, 30}, {60, 35});
            // Moving the mouse right 10 and down 5 gives offsets of −10 and −5: the offset moves
            // against the mouse, in doodle pixels, whatever the zoom.
            QCOMPARE(d.dlg.options().offsetX, -10);
            QCOMPARE(d.dlg.options().offsetY, -5);
            QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, d.dlg.options()));
        }
        Dialog d(m_picture);
        // Presses at x = 250, or at y = 100 on the next line, start outside the preview and must
        // leave the offsets at 0.
        d.Drag({250, 30}, {260, 35});  // pressed beside the preview: nothing
        d.Drag({50, 100}, {60, 135});  // pressed below it: nothing
        QCOMPARE(d.dlg.options().offsetX, 0);
        QCOMPARE(d.dlg.options().offsetY, 0);

        // The drag goes on outside the dialog and ends wherever the button is released.
        QTest::mousePress(&d.dlg, Qt::LeftButton, {}, QPoint(100, 20));
        // Pressed at (100, 20) and moved to (−300, 500), a change of (−400, +480), so the preview
        // meanwhile shows offsets 400 and −480.
        QTest::mouseMove(&d.dlg, QPoint(-300, 500));
        ConversionOptions during;
        during.offsetX = 400;
        during.offsetY = -480;
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, during));
        // Released at (−200, 400), a change of (−300, +380) from the press, which gives offsets
        // 300 and −380.
        QTest::mouseRelease(&d.dlg, Qt::LeftButton, {}, QPoint(-200, 400));
        QCOMPARE(d.dlg.options().offsetX, 300);
        QCOMPARE(d.dlg.options().offsetY, -380);

        d.click("zoomReset");
        QCOMPARE(d.dlg.options().offsetX, 300);  // only the zoom
        // After a reset, the label keeps two decimals, unlike the "100%" of a fresh dialog.
        QCOMPARE(d.zoomLabel(), QStringLiteral("100.00%"));
        d.slider("zoom")->setSliderPosition(150);
        // The zoom was just set to position 150, so the scale must survive the move reset.
        d.click("moveReset");
        QCOMPARE(d.dlg.options().offsetX, 0);
        QCOMPARE(d.dlg.options().offsetY, 0);
        QCOMPARE(d.dlg.options().scale, scaleOfZoomPosition(150));  // only the position
        d.click("zoomReset");
        // The second zoom reset returns both the scale and the slider to 100.
        QCOMPARE(d.dlg.options().scale, 1.0f);
        QCOMPARE(d.slider("zoom")->value(), 100);
    }

    void fitShowsTheWholePicture_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("byKey");
        // Wide, tall, tiny and very large pictures are each fitted by double-click or by the F
        // key.
        QTest::newRow("wide, double-click") << QSize(1000, 100) << false;
        QTest::newRow("wide, key F") << QSize(1000, 100) << true;
        QTest::newRow("tall, double-click") << QSize(100, 1000) << false;
        QTest::newRow("tall, key F") << QSize(100, 1000) << true;
        QTest::newRow("tiny, double-click") << QSize(3, 2) << false;
        QTest::newRow("tiny, key F") << QSize(3, 2) << true;
        QTest::newRow("phone photo, key F") << QSize(4000, 3000) << true;
    }

    void fitShowsTheWholePicture() {
        QFETCH(QSize, size);
        QFETCH(bool, byKey);
        const Picture picture(stripedPicture(size.width(), size.height()));
        Dialog d(picture);
        // A threshold and a drag are set beforehand. The threshold must survive the fit; the
        // offset must be replaced by the fit's own.
        d.slider("thresholdLow")->setSliderPosition(300);
        d.Drag({50, 30}, {60, 35});
        QSlider* zoom = d.slider("zoom");
        if (byKey) {
            zoom->setFocus();  // the key reaches the dialog from the focused control
            QTest::keyClick(zoom, Qt::Key_F);
        } else {
            // The double-click at (96, 32) lands inside the preview corner.
            QTest::mouseDClick(&d.dlg, Qt::LeftButton, {}, QPoint(96, 32));
        }
        ConversionOptions before;
        before.thresholdLow = 300;
        // The fit starts from the options with the threshold but no offset, so the drag before it
        // leaves no trace.
        const ConversionOptions fitted = fitOptions(before, size.width(), size.height());
        QVERIFY(d.dlg.options() == fitted);
        QCOMPARE(d.zoomLabel(), QString::asprintf("%.2f%%", static_cast<double>(fitted.scale) * 100.0));
        // The slider snaps to the position nearest the fitted scale, while the options keep the
        // exact fitted scale.
        QCOMPARE(zoom->value(), zoomPositionNearest(fitted.scale));
        QVERIFY(previewOf(d.dlg) == expectedDoodle(picture, fitted));

        // The slider and the zoom reset work as before, on the zoom alone.
        QTest::keyClick(zoom, Qt::Key_Left);
        QCOMPARE(d.dlg.options().scale, scaleOfZoomPosition(zoom->value()));
        QCOMPARE(d.dlg.options().offsetX, fitted.offsetX);
        QVERIFY(previewOf(d.dlg) == expectedDoodle(picture, d.dlg.options()));
        d.click("zoomReset");
        QCOMPARE(d.dlg.options().scale, 1.0f);
        QCOMPARE(d.zoomLabel(), QStringLiteral("100.00%"));
        QCOMPARE(d.dlg.options().offsetY, fitted.offsetY);
        QVERIFY(previewOf(d.dlg) == expectedDoodle(picture, d.dlg.options()));
    }

    void aDoubleClickBesideThePreviewFitsNothing() {
        Dialog d(m_picture);
        // Double-clicks at (250, 30) and at (60, 100) fall outside the preview, so neither fits.
        QTest::mouseDClick(&d.dlg, Qt::LeftButton, {}, QPoint(250, 30));
        QTest::mouseDClick(&d.dlg, Qt::LeftButton, {}, QPoint(60, 100));
        QVERIFY(d.dlg.options() == ConversionOptions{});
        // The label was never touched, so it keeps the undecorated "100%".
        QCOMPARE(d.zoomLabel(), QStringLiteral("100%"));
        QTest::keyClick(&d.dlg, Qt::Key_F, Qt::ControlModifier);  // only F itself
        QVERIFY(d.dlg.options() == ConversionOptions{});
    }

    void enterDuringADragKeepsTheOffsetsWithoutIt() {
        Dialog d(m_picture);
        // The first drag completes with offsets −5 and −2.
        d.Drag({20, 20}, {25, 22});
        QTest::mousePress(&d.dlg, Qt::LeftButton, {}, QPoint(100, 20));
        // This second drag is still under way when Return accepts the dialog.
        QTest::mouseMove(&d.dlg, QPoint(140, 40));
        QTest::keyClick(&d.dlg, Qt::Key_Return);
        QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        // The accepted options keep the first drag's offsets; the unfinished second drag is
        // dropped.
        QCOMPARE(d.dlg.options().offsetX, -5);
        QCOMPARE(d.dlg.options().offsetY, -2);
    }
};

// The import command through the main window, the dialog driven through the prompts.
class ImportCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void okMakesTheDoodleTheLastPreview() {
        const QString path = m_dir.filePath(QStringLiteral("stripes.png"));
        // The picture is saved as a PNG file, so the import goes through file loading, as a user's
        // would.
        QVERIFY(stripedPicture().save(path));
        testing::ScriptedPrompts prompts;
        MainWindow window(&prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        Doodle preview;
        prompts.openAnswers.push_back(pathFromQString(path));
        // Zoom 130, then a press and release from (40, 40) to (30, 10) with no move between. The
        // preview is grabbed just before accepting.
        answerDialog(prompts, [&preview](ConversionDialog& dlg) {
            dlg.findChild<QSlider*>(QStringLiteral("zoom"))->setSliderPosition(130);
            QTest::mousePress(&dlg, Qt::LeftButton, {}, QPoint(40, 40));
            QTest::mouseRelease(&dlg, Qt::LeftButton, {}, QPoint(30, 10));
            preview = previewOf(dlg);
            dlg.accept();
        });
        window.importFromImage();
        // The picker's first filter must list the common picture types under the filter named
        // here.
        QCOMPARE(prompts.openFilters.back().name, QStringLiteral("图像"));
        QCOMPARE(prompts.openFilters.back().patterns, QStringList({"*.bmp", "*.png", "*.gif", "*.jpg", "*.jpeg"}));
        // TIFF and WebP beside them, under a filter of their own.
        QCOMPARE(prompts.openFilterLists.back().size(), std::size_t{2});
        QCOMPARE(prompts.openFilterLists.back()[1].name, QStringLiteral("TIFF 与 WebP 图像"));
        QCOMPARE(prompts.openFilterLists.back()[1].patterns, QStringList({"*.tif", "*.tiff", "*.webp"}));
        // The imported doodle is the last preview shown, and it is not blank.
        QVERIFY(window.doodle() == preview);
        QVERIFY(window.doodle() != Doodle{});
        // The window's raster shows ink as black and paper as white, checked here at the top-left
        // pixel.
        QCOMPARE(window.raster().pixel(0, 0), preview.isInk(0, 0) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));

        const Doodle before = window.doodle();
        prompts.openAnswers.push_back(pathFromQString(path));
        answerDialog(prompts, [](ConversionDialog& dlg) {
            dlg.findChild<QSlider*>(QStringLiteral("thresholdLow"))->setSliderPosition(700);
            // Escape cancels the dialog after a threshold change, so the doodle must stay as it
            // was.
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        window.importFromImage();
        QVERIFY(window.doodle() == before);
        QVERIFY(prompts.messages.size() == 1);  // only the start-up warning

        const QString notAPicture = m_dir.filePath(QStringLiteral("notes.png"));
        QFile file(notAPicture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file named .png that holds text cannot be loaded as a picture.
        file.write("hello");
        file.close();
        prompts.openAnswers.push_back(pathFromQString(notAPicture));
        window.importFromImage();
        QCOMPARE(prompts.messages.back().text, QStringLiteral("未能打开图片！"));
        // The load error message has no caption and leaves the doodle untouched.
        QVERIFY(prompts.messages.back().caption.isEmpty());
        QVERIFY(window.doodle() == before);

        // No answer is queued, so the picker returns nothing. That is a cancel, and no new message
        // appears.
        window.importFromImage();  // cancelled picker
        QCOMPARE(prompts.messages.size(), std::size_t{2});
        QVERIFY(window.doodle() == before);
    }
};

// varnel-cli convert against the window: the same picture and options give
// the very file that the window's import and then its export give.
class CliConvertTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void convertGivesTheWindowsImportAndExport_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("dragFrom");
        QTest::addColumn<QPoint>("dragTo");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QStringList>("options");
        // Each row pairs dialog actions (thresholds, zoom, drag, fit) with the CLI flags that must
        // give the same file.
        QTest::newRow("initial options") << 256 << 512 << 100 << QPoint() << QPoint() << false << QStringList();
        QTest::newRow("thresholds") << 100 << 600 << 100 << QPoint() << QPoint() << false
                                    << QStringList{"--low", "100", "--high", "600"};
        // The drag from (40, 40) to (30, 10) moves (−10, −30), which gives offset 10,30.
        QTest::newRow("zoomed in, dragged up and left") << 256 << 512 << 130 << QPoint(40, 40) << QPoint(30, 10)
                                                        << false << QStringList{"--zoom", "130", "--offset", "10,30"};
        // The drag from (10, 10) to (60, 40) moves (+50, +30), which gives −50,−30. The offset is
        // written in the joined --offset= form, as --contrast=-20 is below.
        QTest::newRow("zoomed out, dragged down and right")
            << 300 << 301 << 0 << QPoint(10, 10) << QPoint(60, 40) << false
            << QStringList{"--low", "300", "--high", "301", "--zoom", "0", "--offset=-50,-30"};
        // Light stripes (750) fall between the thresholds, the white outside the picture (765) above.
        QTest::newRow("largest zoom, dragged")
            << 1 << 751 << 200 << QPoint(150, 60) << QPoint(20, 5) << false
            << QStringList{"--low", "1", "--high", "751", "--zoom", "200", "--offset", "130,55"};
        // Nine significant digits are enough to carry a float's exact value, so --scale reproduces
        // position 57 bit for bit.
        QTest::newRow("the zoom as a decimal scale")
            << 256 << 512 << 57 << QPoint() << QPoint() << false
            << QStringList{"--scale", QString::number(scaleOfZoomPosition(57), 'g', 9)};
        // Fit replaces the zoom and the drag, so the CLI needs only --fit besides the thresholds.
        QTest::newRow("the whole picture") << 200 << 700 << 150 << QPoint(10, 10) << QPoint(60, 40) << true
                                           << QStringList{"--low", "200", "--high", "700", "--fit"};
    }

    void convertGivesTheWindowsImportAndExport() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, zoom);
        QFETCH(QPoint, dragFrom);
        QFETCH(QPoint, dragTo);
        QFETCH(bool, fit);
        QFETCH(QStringList, options);
        const QString picture = m_dir.filePath(QStringLiteral("stripes.png"));
        QVERIFY(stripedPicture().save(picture));
        testing::ScriptedPrompts prompts;
        answerDialog(prompts, [=](ConversionDialog& dlg) {
            // High is set before low. In these rows, low then never passes the current high, so
            // neither threshold pushes the other.
            dlg.findChild<QSlider*>(QStringLiteral("thresholdHigh"))->setSliderPosition(high);
            dlg.findChild<QSlider*>(QStringLiteral("thresholdLow"))->setSliderPosition(low);
            dlg.findChild<QSlider*>(QStringLiteral("zoom"))->setSliderPosition(zoom);
            // Rows without a drag give equal default points and skip the mouse.
            if (dragFrom != dragTo) {
                QTest::mousePress(&dlg, Qt::LeftButton, {}, dragFrom);
                QTest::mouseRelease(&dlg, Qt::LeftButton, {}, dragTo);
            }
            // F comes last, so the fit overrides the zoom and drag set above it.
            if (fit) QTest::keyClick(&dlg, Qt::Key_F);
            dlg.accept();
        });
        expectCliGivesTheWindowsFile(prompts, picture, options, m_dir);
    }
};

namespace {

// Smooth shading across and down with a few hard edges: every grey from
// black to white, where the methods differ.
QImage shadedPicture(int width = 600, int height = 260) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The shade runs from 0 at x = 0 to 255 at x = width − 1. The division needs a width
            // of at least 2.
            const int shade = x * 255 / (width - 1);
            // Every third tile of 50 × 40 is darkened by 60. Together with the ripple on the next
            // line, this adds edges to the smooth gradient.
            const int edge = (x / 50 + y / 40) % 3 == 0 ? 60 : 0;
            // The rows add a ripple of 0 to 18 in steps of 3, and the result is clamped to 0–255.
            const int v = std::clamp(shade - edge + (y % 7) * 3, 0, 255);
            // Green is 10 above red and blue, so the picture is not pure grey.
            image.setPixel(x, y, qRgb(v, std::clamp(v + 10, 0, 255), v));
        }
    }
    return image;
}

Doodle expectedDoodle(const Picture& picture, const ConversionOptions& options, const MethodOptions& method) {
    Doodle doodle;
    // This overload takes the method options and the picture's pyramid, as the new conversion path
    // needs.
    convertPicture(picture.view(), picture.pyramid(), options, method, doodle);
    return doodle;
}

// Removing the whole "conversion" group leaves the dialog nothing to restore.
void forgetTheMethod() { userSettings()->remove(QStringLiteral("conversion")); }

// The lower section of a dialog, as a user works it.
struct MethodSection {
    ConversionDialog& dlg;
    QComboBox* methodList() { return dlg.findChild<QComboBox*>(QStringLiteral("method")); }
    QCheckBox* area() { return dlg.findChild<QCheckBox*>(QStringLiteral("areaSampling")); }
    QSlider* gamma() { return dlg.findChild<QSlider*>(QStringLiteral("gamma")); }
    QSlider* contrast() { return dlg.findChild<QSlider*>(QStringLiteral("contrast")); }
    QCheckBox* invert() { return dlg.findChild<QCheckBox*>(QStringLiteral("invert")); }
    QString labelText(const char* label) { return dlg.findChild<QLabel*>(QString::fromLatin1(label))->text(); }
    // A click on the box itself, at the left end of the control.
    static void click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    void choose(ConversionMethod method) {
        // Methods are looked up by their int value in the list's item data, not by text or index.
        methodList()->setCurrentIndex(methodList()->findData(static_cast<int>(method)));
    }
};

}  // namespace

// The method, sampling and tone in the section below the old controls.
class ConversionMethodTest : public QObject {
    Q_OBJECT

    Picture m_picture{shadedPicture()};

    struct Dialog {
        ConversionDialog dlg;
        MethodSection section{dlg};
        explicit Dialog(const Picture& picture) : dlg(picture) {
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        }
        QSlider* slider(const char* name) { return dlg.findChild<QSlider*>(QString::fromLatin1(name)); }
    };

private slots:
    // Each test starts with no remembered method.
    void init() { forgetTheMethod(); }
    void cleanupTestCase() { forgetTheMethod(); }

    void theOldControlsKeepTheirPlacesAndComeFirst() {
        Dialog d(m_picture);
        // Every old control must sit exactly where these dialog units place it, once converted to
        // pixels by LayoutUnits.
        constexpr LayoutUnits units{6, 13};
        //   objectName        x    y   width height  (dialog units)
        const ControlPlace old[] = {
            {"ok", 132, 126, 50, 14},           {"cancel", 186, 126, 50, 14},      {"thresholdLow", 42, 54, 150, 18},
            {"thresholdHigh", 42, 72, 150, 18}, {"thresholdLabel", 6, 66, 36, 12}, {"zoom", 24, 96, 126, 18},
            {"zoomLabel", 150, 99, 42, 12},     {"zoomReset", 192, 96, 42, 12},    {"zoomName", 6, 96, 18, 12},
            {"dragHint", 186, 6, 48, 24},       {"moveReset", 186, 36, 48, 12},
        };
        for (const ControlPlace& place : old) {
            const QWidget* control = d.dlg.findChild<QWidget*>(QString::fromLatin1(place.objectName));
            QVERIFY2(control != nullptr, place.objectName);
            QCOMPARE(control->geometry(),
                     QRect(units.x(place.x), units.y(place.y), units.x(place.width), units.y(place.height)));
        }
        QCOMPARE(d.dlg.findChild<QPushButton*>(QStringLiteral("ok"))->text(), QStringLiteral("确定"));
        QCOMPARE(d.dlg.findChild<QPushButton*>(QStringLiteral("cancel"))->text(), QStringLiteral("取消"));
        // The new section lies below all of them, in a dialog grown by it.
        QCOMPARE(d.dlg.width(), units.x(238));
        QVERIFY(d.dlg.height() > units.y(141));
        for (const char* name : {"method", "areaSampling", "gamma", "contrast", "invert"}) {
            const QWidget* control = d.dlg.findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(control != nullptr, name);
            // The new controls lie wholly below y = 141 units and inside the dialog.
            QVERIFY2(control->y() >= units.y(141), name);
            QVERIFY2(d.dlg.rect().contains(control->geometry()), name);
        }
        // Tab order: the old controls as before, then the new ones.
        QStringList order;
        QWidget* widget = d.dlg.findChild<QWidget*>(QStringLiteral("ok"));
        // Ok holds the focus first, so the walk starts at the first tab stop.
        QCOMPARE(d.dlg.focusWidget(), widget);  // the first tab stop
        // The loop follows the focus chain once around back to ok, collecting only the widgets
        // that take tab focus.
        do {
            if (widget->focusPolicy() & Qt::TabFocus) order << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget->objectName() != QStringLiteral("ok"));
        QCOMPARE(order, QStringList({"ok", "cancel", "thresholdLow", "thresholdHigh", "zoom", "zoomReset", "moveReset",
                                     "method", "areaSampling", "gamma", "contrast", "invert"}));
    }

    void keyFFitsWhateverHasTheFocusButTheOpenList() {
        // Every control of the dialog, the method list among them.
        for (const char* name :
             {"ok", "thresholdLow", "zoom", "zoomReset", "method", "areaSampling", "gamma", "invert"}) {
            Dialog d(m_picture);
            QWidget* control = d.dlg.findChild<QWidget*>(QString::fromLatin1(name));
            control->setFocus();
            QCOMPARE(d.dlg.focusWidget(), control);
            for (const Qt::KeyboardModifiers modifiers :
                 {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
                // Both resets run before each key, so every F fits from the default zoom and
                // offset.
                d.dlg.findChild<QPushButton*>(QStringLiteral("moveReset"))->click();
                d.dlg.findChild<QPushButton*>(QStringLiteral("zoomReset"))->click();
                QTest::keyClick(control, Qt::Key_F, modifiers);
                // The fit is computed from the default options, and the method options must remain
                // their defaults.
                const ConversionOptions fitted = fitOptions(ConversionOptions{}, m_picture.width(), m_picture.height());
                QVERIFY2(d.dlg.options() == fitted, name);
                QVERIFY2(d.dlg.methodOptions() == MethodOptions{}, name);
            }
        }
        // The open list takes F, as a list does: to the first method named so.
        Dialog d(m_picture);
        QComboBox* list = d.section.methodList();
        list->setFocus();
        // Once the list is open, F goes to the popup, which selects the first method whose name
        // starts with F instead of fitting.
        list->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QWidget* popup = QApplication::activePopupWidget()->focusWidget();
        // The key goes to the popup's focus widget when it has one, otherwise to the popup itself.
        QTest::keyClick(popup != nullptr ? popup : QApplication::activePopupWidget(), Qt::Key_F);
        QTest::keyClick(popup != nullptr ? popup : QApplication::activePopupWidget(), Qt::Key_Return);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QVERIFY(d.dlg.methodOptions().method == ConversionMethod::FloydSteinberg);
        // The zoom and offset are untouched, which shows that F did not fit.
        QCOMPARE(d.dlg.options().scale, 1.0f);
        QCOMPARE(d.dlg.options().offsetX, 0);
    }

    void aFreshStartIsTodaysRule() {
        Dialog d(m_picture);
        QVERIFY(d.dlg.methodOptions() == MethodOptions{});
        QCOMPARE(d.section.methodList()->currentIndex(), 0);
        // The list shows one entry for every method in kConversionMethods, and the first entry is
        // selected.
        QCOMPARE(d.section.methodList()->count(), int(kConversionMethods.size()));
        QVERIFY(!d.section.area()->isChecked());
        QCOMPARE(d.section.gamma()->value(), 100);
        QCOMPARE(d.section.labelText("gammaLabel"), QStringLiteral("1.00"));
        QCOMPARE(d.section.contrast()->value(), 0);
        QCOMPARE(d.section.labelText("contrastLabel"), QStringLiteral("0"));
        QVERIFY(!d.section.invert()->isChecked());
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, {}));
    }

    void everyControlRedrawsThePreview() {
        Dialog d(m_picture);
        // Zoom position 40 gives a scale below 1. Changing methods must keep it.
        d.dlg.findChild<QSlider*>(QStringLiteral("zoom"))->setSliderPosition(40);
        QVERIFY(d.dlg.options().scale < 1.0f);
        for (const ConversionMethod method : kConversionMethods) {
            d.section.choose(method);
            QVERIFY(d.dlg.methodOptions().method == method);
            // Each method shows its own sampling, area for all but the rule of
            // old, and its own thresholds, which the user left as they were.
            QCOMPARE(d.section.area()->isChecked(), method != ConversionMethod::Thresholds);
            QCOMPARE(d.slider("thresholdLow")->value(), defaultThresholds(method).low);
            QCOMPARE(d.dlg.options().thresholdHigh, defaultThresholds(method).high);
            QCOMPARE(d.dlg.options().scale, scaleOfZoomPosition(40));
            QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, d.dlg.options(), d.dlg.methodOptions()));
        }
        // Thresholds the user set stay when the method changes.
        d.slider("thresholdHigh")->setSliderPosition(600);
        d.section.choose(ConversionMethod::Atkinson);
        QCOMPARE(d.dlg.options().thresholdHigh, 600);
        const ConversionOptions options = d.dlg.options();
        // Unchecking area sampling switches this method's sampling to nearest.
        MethodSection::click(d.section.area());
        QCOMPARE(d.dlg.methodOptions().effectiveResampling(), Resampling::Nearest);
        const Doodle nearest = previewOf(d.dlg);
        QVERIFY(nearest == expectedDoodle(m_picture, options, d.dlg.methodOptions()));

        d.section.gamma()->setFocus();
        // PageUp raises gamma by one page step, so gamma rises above 1.00.
        QTest::keyClick(d.section.gamma(), Qt::Key_PageUp);
        QCOMPARE(d.dlg.methodOptions().tone.gamma, d.section.gamma()->value() / 100.0);
        // The label shows the slider value divided by 100, with two decimals.
        QCOMPARE(d.section.labelText("gammaLabel"), QString::number(d.section.gamma()->value() / 100.0, 'f', 2));
        QVERIFY(d.dlg.methodOptions().tone.gamma > 1.0);
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, options, d.dlg.methodOptions()));
        d.section.contrast()->setSliderPosition(-35);
        QCOMPARE(d.dlg.methodOptions().tone.contrast, -35);
        QCOMPARE(d.section.labelText("contrastLabel"), QStringLiteral("-35"));
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, options, d.dlg.methodOptions()));
        MethodSection::click(d.section.invert());
        QVERIFY(d.dlg.methodOptions().tone.invert);
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, options, d.dlg.methodOptions()));
        // After gamma, contrast and invert, the preview differs from the nearest-sampled one taken
        // before.
        QVERIFY(previewOf(d.dlg) != nearest);
        // The old controls keep working over the new section's choices.
        d.dlg.findChild<QSlider*>(QStringLiteral("thresholdLow"))->setSliderPosition(100);
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, d.dlg.options(), d.dlg.methodOptions()));
    }

    void whileMovingTheSlowMethodGivesWayToItsStandIn() {
        Dialog d(m_picture);
        d.section.choose(ConversionMethod::Best);
        MethodOptions standIn = d.dlg.methodOptions();
        standIn.method = previewMethod(ConversionMethod::Best);
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, d.dlg.options(), d.dlg.methodOptions()));

        QTest::mousePress(&d.dlg, Qt::LeftButton, {}, QPoint(100, 20));
        // Pressed at (100, 20) and moved to (80, 25), a change of (−20, +5), so the preview
        // meanwhile shows offsets 20 and −5.
        QTest::mouseMove(&d.dlg, QPoint(80, 25));
        ConversionOptions during = d.dlg.options();
        during.offsetX = 20;
        during.offsetY = -5;
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, during, standIn));
        QTest::mouseRelease(&d.dlg, Qt::LeftButton, {}, QPoint(80, 25));
        // On release, the preview returns to the full method with the final offsets.
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, d.dlg.options(), d.dlg.methodOptions()));

        QSlider* gamma = d.section.gamma();
        gamma->setSliderDown(true);
        gamma->setSliderPosition(170);
        standIn.tone.gamma = 1.7;
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, d.dlg.options(), standIn));
        gamma->setSliderDown(false);
        QCOMPARE(d.dlg.methodOptions().tone.gamma, 1.7);
        QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, d.dlg.options(), d.dlg.methodOptions()));
    }

    void theChoicesConfirmedAreRememberedAndNothingElse() {
        MethodOptions chosen;
        {
            Dialog d(m_picture);
            d.section.choose(ConversionMethod::Ordered);
            MethodSection::click(d.section.area());  // nearest, against the method's own
            d.section.gamma()->setSliderPosition(145);
            d.section.contrast()->setSliderPosition(30);
            MethodSection::click(d.section.invert());
            // Threshold 90 is set, but thresholds are not among what gets remembered.
            d.dlg.findChild<QSlider*>(QStringLiteral("thresholdLow"))->setSliderPosition(90);
            chosen = d.dlg.methodOptions();
            QTest::keyClick(&d.dlg, Qt::Key_Return);
            QCOMPARE(d.dlg.result(), int(QDialog::Accepted));
        }
        // The remembered choices are Ordered, nearest sampling, gamma 1.45, contrast 30 and invert
        // on.
        QVERIFY(chosen == (MethodOptions{ConversionMethod::Ordered, Resampling::Nearest, {1.45, 30, true}}));
        {
            Dialog d(m_picture);
            QVERIFY(d.dlg.methodOptions() == chosen);
            // Thresholds, zoom and offset start afresh, the thresholds the method's own.
            ConversionOptions fresh;
            fresh.thresholdLow = defaultThresholds(ConversionMethod::Ordered).low;
            fresh.thresholdHigh = defaultThresholds(ConversionMethod::Ordered).high;
            // A new dialog restores the method section, while thresholds, zoom and offset start
            // fresh.
            QVERIFY(d.dlg.options() == fresh);
            QCOMPARE(
                d.section.methodList()->currentText(),
                d.section.methodList()->itemText(d.section.methodList()->findData(int(ConversionMethod::Ordered))));
            QVERIFY(!d.section.area()->isChecked());
            QCOMPARE(d.section.gamma()->value(), 145);
            QCOMPARE(d.section.labelText("gammaLabel"), QStringLiteral("1.45"));
            QCOMPARE(d.section.contrast()->value(), 30);
            QVERIFY(d.section.invert()->isChecked());
            QVERIFY(previewOf(d.dlg) == expectedDoodle(m_picture, fresh, chosen));
            // Changed, then cancelled: forgotten.
            d.section.choose(ConversionMethod::BlueNoise);
            QTest::keyClick(&d.dlg, Qt::Key_Escape);
        }
        Dialog d(m_picture);
        QVERIFY(d.dlg.methodOptions() == chosen);

        // What the settings hold is checked, not trusted.
        userSettings()->setValue(QStringLiteral("conversion/method"), QStringLiteral("sharpest"));
        userSettings()->setValue(QStringLiteral("conversion/gamma"), 9.0);
        userSettings()->setValue(QStringLiteral("conversion/contrast"), QStringLiteral("much"));
        Dialog spoiled(m_picture);
        QVERIFY(spoiled.dlg.methodOptions().method == ConversionMethod::Thresholds);
        QCOMPARE(spoiled.dlg.methodOptions().tone.gamma, 1.0);
        QCOMPARE(spoiled.dlg.methodOptions().tone.contrast, 0);
    }
};

// varnel-cli against the window for the new section's choices: the same file.
class CliMethodTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init() { forgetTheMethod(); }
    void cleanupTestCase() { forgetTheMethod(); }

    void convertGivesTheWindowsImportAndExport_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("toggleArea");
        QTest::addColumn<int>("gamma");
        QTest::addColumn<int>("contrast");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QStringList>("options");
        // Thresholds samples by nearest by default, so toggling area sampling gives area, as the
        // flag says.
        QTest::newRow("the rule of old, area sampled")
            << int(ConversionMethod::Thresholds) << true << 100 << 0 << false << 40 << false
            << QStringList{"--resample", "area", "--zoom", "40"};
        QTest::newRow("floyd-steinberg, zoomed out")
            << int(ConversionMethod::FloydSteinberg) << false << 100 << 0 << false << 20 << false
            << QStringList{"--method", "floyd-steinberg", "--zoom", "20"};
        // Atkinson samples by area by default, so toggling gives nearest. The gamma slider at 130
        // matches "--gamma 1.3".
        QTest::newRow("atkinson, nearest, toned")
            << int(ConversionMethod::Atkinson) << true << 130 << -20 << false << 60 << false
            << QStringList{"--method", "atkinson",       "--resample", "nearest", "--gamma",
                           "1.3",      "--contrast=-20", "--zoom",     "60"};
        QTest::newRow("ordered, inverted, fitted") << int(ConversionMethod::Ordered) << false << 100 << 0 << true << 100
                                                   << true << QStringList{"--method", "ordered", "--invert", "--fit"};
        QTest::newRow("blue noise, toned, fitted")
            << int(ConversionMethod::BlueNoise) << false << 75 << 40 << false << 100 << true
            << QStringList{"--method", "blue-noise", "--gamma", "0.75", "--contrast", "40", "--fit"};
        QTest::newRow("best, fitted") << int(ConversionMethod::Best) << false << 100 << 0 << false << 100 << true
                                      << QStringList{"--method", "best", "--fit"};
        // The thresholds moved after the method: the black and white points.
        QTest::newRow("floyd-steinberg, black and white points")
            << int(ConversionMethod::FloydSteinberg) << false << 100 << 0 << false << 30 << false
            << QStringList{"--method", "floyd-steinberg", "--zoom", "30", "--low", "80", "--high", "600"};
    }

    void convertGivesTheWindowsImportAndExport() {
        QFETCH(int, method);
        QFETCH(bool, toggleArea);
        QFETCH(int, gamma);
        QFETCH(int, contrast);
        QFETCH(bool, invert);
        QFETCH(int, zoom);
        QFETCH(bool, fit);
        QFETCH(QStringList, options);
        const QString picture = m_dir.filePath(QStringLiteral("shaded.png"));
        QVERIFY(shadedPicture().save(picture));
        testing::ScriptedPrompts prompts;
        Doodle preview;
        // The scripted choice returns both the position options and the method options, as an
        // accepted dialog gives them.
        prompts.answerChoice = [&](const Picture& loaded) -> std::optional<ConversionChoice> {
            ConversionDialog dlg(loaded);
            dlg.show();
            if (!QTest::qWaitForWindowExposed(&dlg)) return std::nullopt;
            MethodSection section{dlg};
            dlg.findChild<QSlider*>(QStringLiteral("zoom"))->setSliderPosition(zoom);
            section.choose(static_cast<ConversionMethod>(method));
            if (toggleArea) MethodSection::click(section.area());
            section.gamma()->setSliderPosition(gamma);
            section.contrast()->setSliderPosition(contrast);
            if (invert) MethodSection::click(section.invert());
            // Only the row with --low moves the thresholds, to 80 and 600, after the method is
            // chosen.
            if (options.contains(QStringLiteral("--low"))) {
                dlg.findChild<QSlider*>(QStringLiteral("thresholdLow"))->setSliderPosition(80);
                dlg.findChild<QSlider*>(QStringLiteral("thresholdHigh"))->setSliderPosition(600);
            }
            if (fit) QTest::keyClick(&dlg, Qt::Key_F);
            // The preview is grabbed after every step, so it is the last one before OK.
            preview = previewOf(dlg);
            dlg.accept();
            return ConversionChoice{dlg.options(), dlg.methodOptions()};
        };
        Doodle imported;
        expectCliGivesTheWindowsFile(prompts, picture, options, m_dir, &imported);
        QVERIFY(imported == preview);  // OK gives the last preview
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // A single TemporarySettings lives across all five suites.
    const testing::TemporarySettings settings;
    ConversionDialogTest dialog;
    ImportCommandTest import;
    CliConvertTest cli;
    ConversionMethodTest methods;
    CliMethodTest cliMethods;
    // The exit codes are joined with |, not ||. Every suite runs, and the result is nonzero if any
    // suite failed.
    return QTest::qExec(&dialog, argc, argv) | QTest::qExec(&import, argc, argv) | QTest::qExec(&cli, argc, argv) |
           QTest::qExec(&methods, argc, argv) | QTest::qExec(&cliMethods, argc, argv);
}

#include "ConversionDialogTest.moc"
