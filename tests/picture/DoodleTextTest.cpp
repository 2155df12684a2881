#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>

#include "DoodleText.hpp"

namespace varnel {
namespace {

int InkOf(const DoodleMask& mask) {
    return static_cast<int>(std::count_if(mask.bits.begin(), mask.bits.end(), [](std::uint8_t b) { return b != 0; }));
}

DoodleTextStyle Style(int pixelSize = 12, bool bold = false) { return {defaultDoodleTextFamily(), pixelSize, bold}; }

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
        const DoodleMask mask = renderDoodleText(QString(c), Style());
        EXPECT_GE(InkOf(mask), 12) << QString(c).toStdString();
        for (const DoodleMask& other : masks) EXPECT_NE(mask, other) << QString(c).toStdString();
        masks.push_back(mask);
    }
}

TEST(DoodleText, TheMaskIsTheTextsLineEveryPixelInkOrNot) {
    const QString text = QStringLiteral("涂鸦 Ash jg");
    for (const int size : {8, 12, 16, 33, 64}) {
        for (const bool bold : {false, true}) {
            const DoodleTextStyle style = Style(size, bold);
            const DoodleMask mask = renderDoodleText(text, style);
            QFont font(style.family);
            font.setPixelSize(size);
            font.setBold(bold);
            const QFontMetrics metrics(font);
            EXPECT_EQ(mask.height, metrics.ascent() + metrics.descent()) << size;
            EXPECT_GE(mask.width, metrics.horizontalAdvance(text)) << size;
            ASSERT_EQ(mask.bits.size(), std::size_t(mask.width) * std::size_t(mask.height));
            EXPECT_TRUE(std::all_of(mask.bits.begin(), mask.bits.end(), [](std::uint8_t b) { return b <= 1; }));
            EXPECT_GT(InkOf(mask), 0);
            // The same text, style and fonts: the very same pixels.
            EXPECT_EQ(renderDoodleText(text, style), mask) << size;
        }
    }
}

TEST(DoodleText, SizesBoldAndLineBreaks) {
    const QString text = QStringLiteral("Varnel 涂鸦");
    EXPECT_EQ(renderDoodleText(text, Style(4)), renderDoodleText(text, Style(kDoodleTextSmallest)));
    EXPECT_EQ(renderDoodleText(text, Style(500)), renderDoodleText(text, Style(kDoodleTextLargest)));
    EXPECT_LT(renderDoodleText(text, Style(8)).height, renderDoodleText(text, Style(24)).height);
    const DoodleMask regular = renderDoodleText(text, Style(16));
    const DoodleMask bold = renderDoodleText(text, Style(16, true));
    EXPECT_GT(InkOf(bold), InkOf(regular));
    // One line only: a line break is a space.
    EXPECT_EQ(renderDoodleText(QStringLiteral("a\nb"), Style()), renderDoodleText(QStringLiteral("a b"), Style()));
    EXPECT_EQ(renderDoodleText(QString(), Style()), DoodleMask{});
}

TEST(DoodleText, DrawnOnTheDoodleAtItsTopLeft) {
    const DoodleMask mask = renderDoodleText(QStringLiteral("涂"), Style());
    Doodle doodle;
    drawMask(doodle, mask, {100, 30}, 1);
    int ink = 0;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            EXPECT_EQ(doodle.IsInk(100 + x, 30 + y), mask.isSet(x, y));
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
