#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>

#include "DoodleText.hpp"

namespace varnel {
namespace {

int inkOf(const DoodleMask& mask) {
    return static_cast<int>(std::count_if(mask.bits.begin(), mask.bits.end(), [](std::uint8_t b) { return b != 0; }));
}

DoodleTextStyle textStyle(int pixelSize = 12, bool bold = false) { return {defaultDoodleTextFamily(), pixelSize, bold}; }

TEST(DoodleText, TheDefaultFamilyWritesChineseLegibly) {
    const QString family = defaultDoodleTextFamily();
    ASSERT_FALSE(family.isEmpty());
    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    if (!QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty()) {
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            << family.toStdString();
    }
    // Each character its own glyph at 12 pixels, not one missing-glyph box
    // for all; and of real size, not a dot.
    const QString characters = QStringLiteral("涂鸦编辑宝可梦黑白");
    std::vector<DoodleMask> masks;
    for (const QChar c : characters) {
        const DoodleMask mask = renderDoodleText(QString(c), textStyle());
        EXPECT_GE(inkOf(mask), 12) << QString(c).toStdString();
        for (const DoodleMask& other : masks) EXPECT_NE(mask, other) << QString(c).toStdString();
        masks.push_back(mask);
    }
}

TEST(DoodleText, TheMaskIsTheTextsLineEveryPixelInkOrNot) {
    const QString text = QStringLiteral("涂鸦 Ash jg");
    for (const int size : {8, 12, 16, 33, 64}) {
        for (const bool bold : {false, true}) {
            const DoodleTextStyle style = textStyle(size, bold);
            const DoodleMask mask = renderDoodleText(text, style);
            QFont font(style.family);
            font.setPixelSize(size);
            font.setBold(bold);
            const QFontMetrics metrics(font);
            EXPECT_EQ(mask.height, metrics.ascent() + metrics.descent()) << size;
            EXPECT_GE(mask.width, metrics.horizontalAdvance(text)) << size;
            ASSERT_EQ(mask.bits.size(), std::size_t(mask.width) * std::size_t(mask.height));
            EXPECT_TRUE(std::all_of(mask.bits.begin(), mask.bits.end(), [](std::uint8_t b) { return b <= 1; }));
            EXPECT_GT(inkOf(mask), 0);
            // The same text, style and fonts: the very same pixels.
            EXPECT_EQ(renderDoodleText(text, style), mask) << size;
        }
    }
}

TEST(DoodleText, SizesBoldAndLineBreaks) {
    const QString text = QStringLiteral("Varnel 涂鸦");
    EXPECT_EQ(renderDoodleText(text, textStyle(4)), renderDoodleText(text, textStyle(kDoodleTextSmallest)));
    EXPECT_EQ(renderDoodleText(text, textStyle(500)), renderDoodleText(text, textStyle(kDoodleTextLargest)));
    EXPECT_LT(renderDoodleText(text, textStyle(8)).height, renderDoodleText(text, textStyle(24)).height);
    const DoodleMask regular = renderDoodleText(text, textStyle(16));
    const DoodleMask bold = renderDoodleText(text, textStyle(16, true));
    EXPECT_GT(inkOf(bold), inkOf(regular));
    // One line only: a line break is a space.
    EXPECT_EQ(renderDoodleText(QStringLiteral("a\nb"), textStyle()), renderDoodleText(QStringLiteral("a b"), textStyle()));
    EXPECT_EQ(renderDoodleText(QString(), textStyle()), DoodleMask{});
}

TEST(DoodleText, DrawnOnTheDoodleAtItsTopLeft) {
    const DoodleMask mask = renderDoodleText(QStringLiteral("涂"), textStyle());
    Doodle doodle;
    drawMask(doodle, mask, {100, 30}, 1);
    int ink = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            EXPECT_EQ(doodle.isInk(100 + x, 30 + y), mask.isSet(x, y));
            ink += mask.isSet(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(static_cast<int>(std::count(doodle.pixels.begin(), doodle.pixels.end(), 1)), ink);
}

}  // namespace
}  // namespace varnel

int main(int argc, char** argv) {
    // Fonts need a QGuiApplication; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
