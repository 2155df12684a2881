/*
 * Tests text rendering into a one-bit mask and drawing that mask onto a doodle. The default family
 * must give distinct, inked glyphs for Chinese text. A mask is one line, ascent plus descent tall,
 * holding only 0 and 1, and the same on every render. Sizes are clamped and line breaks become
 * spaces. Rendering with a visible width must draw the same doodle as the whole line. On Linux
 * without the address sanitizer, two tests run in child processes with a capped address space to
 * show that a long line stays small and an unaffordable one throws std::bad_alloc.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <new>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#endif

#include "DoodleText.hpp"

#include "support/AddressSanitizer.hpp"

namespace varnel {
namespace {

// Counts the mask's non-zero bits.
int inkOf(const DoodleMask& mask) {
    return static_cast<int>(std::count_if(mask.bits.begin(), mask.bits.end(), [](std::uint8_t b) { return b != 0; }));
}

// Defaults to the default family at 12 pixels, not bold.
DoodleTextStyle textStyle(int pixelSize = 12, bool bold = false) {
    return {defaultDoodleTextFamily(), pixelSize, bold};
}

TEST(DoodleText, TheDefaultFamilyWritesChineseLegibly) {
    const QString family = defaultDoodleTextFamily();
    ASSERT_FALSE(family.isEmpty());
    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    // Only when the system has any Simplified Chinese font must the default family cover that
    // script.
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
        // Each mask must differ from every earlier one, so the characters do not all share one
        // missing-glyph box.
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
            // Every bit is 0 or 1.
            EXPECT_TRUE(std::all_of(mask.bits.begin(), mask.bits.end(), [](std::uint8_t b) { return b <= 1; }));
            EXPECT_GT(inkOf(mask), 0);
            // The same text, style and fonts: the very same pixels.
            EXPECT_EQ(renderDoodleText(text, style), mask) << size;
        }
    }
}

TEST(DoodleText, SizesBoldAndLineBreaks) {
    const QString text = QStringLiteral("Varnel 涂鸦");
    // 4 and 500 lie outside the allowed sizes and must render exactly as the smallest and largest
    // sizes.
    EXPECT_EQ(renderDoodleText(text, textStyle(4)), renderDoodleText(text, textStyle(kDoodleTextSmallest)));
    EXPECT_EQ(renderDoodleText(text, textStyle(500)), renderDoodleText(text, textStyle(kDoodleTextLargest)));
    EXPECT_LT(renderDoodleText(text, textStyle(8)).height, renderDoodleText(text, textStyle(24)).height);
    const DoodleMask regular = renderDoodleText(text, textStyle(16));
    const DoodleMask bold = renderDoodleText(text, textStyle(16, true));
    EXPECT_GT(inkOf(bold), inkOf(regular));
    // One line only: a line break is a space.
    EXPECT_EQ(renderDoodleText(QStringLiteral("a\nb"), textStyle()),
              renderDoodleText(QStringLiteral("a b"), textStyle()));
    // An empty string gives a default-constructed mask.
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
    // Counting every 1 in the whole doodle also proves that nothing was drawn outside the mask's
    // rectangle.
    EXPECT_EQ(static_cast<int>(std::count(doodle.pixels.begin(), doodle.pixels.end(), 1)), ink);
}

// The doodle with the text written on it at `at`.
Doodle written(const DoodleMask& mask, DoodlePoint at) {
    Doodle doodle;
    drawMask(doodle, mask, at, 1);
    return doodle;
}

TEST(DoodleText, ALongLineIsDrawnOnlyAsFarAsItCanBeSeen) {
    // Lines much wider than the doodle, of scripts that shape, combine and
    // run right to left; each from starts left of, at and inside the doodle.
    const QString lines[] = {
        QStringLiteral("Varnel fi ffl WAVE jg 0123 "),
        QStringLiteral("涂鸦编辑，宝可梦黑白。"),
        QStringLiteral("e\u0301a\u0308o\u0323\u0302 n\u0303 "),
        QStringLiteral("שלום עולם "),
        QStringLiteral("مرحبا بالعالم "),
        QStringLiteral("abc שלום 123 مرحبا "),
    };
    for (const QString& piece : lines) {
        for (const int size : {8, 12, 33}) {
            const DoodleTextStyle style = textStyle(size);
            // Repeats the piece until the line is far wider than the doodle. For example, a
            // 27-character piece at size 8 gives 3000 / 216 = 13, plus 2, so 15 repeats.
            const QString line = piece.repeated(3000 / (size * static_cast<int>(piece.size())) + 2);
            const DoodleMask whole = renderDoodleText(line, style);
            ASSERT_GT(whole.width, 3 * kDoodleWidth + 4 * size) << line.toStdString();
            // Start positions run from far left, through just left, the left edge and inside, to
            // the last column and one past the right edge.
            for (const int x : {-2 * kDoodleWidth, -7, 0, 100, kDoodleWidth - 1, kDoodleWidth}) {
                const DoodleMask seen = renderDoodleText(line, style, kDoodleWidth - x);
                // For x = -7 the visible width is kDoodleWidth + 7; the mask may run past it by at
                // most 4 * size.
                EXPECT_LE(seen.width, kDoodleWidth - x + 4 * size) << piece.toStdString() << " " << size << " " << x;
                EXPECT_EQ(seen.height, whole.height);
                // The partial mask must draw exactly the pixels the whole mask draws inside the
                // doodle.
                EXPECT_EQ(written(seen, {x, 3}), written(whole, {x, 3}))
                    << piece.toStdString() << " " << size << " " << x;
            }
        }
    }
}

#if defined(__linux__) && !defined(VARNEL_ADDRESS_SANITIZER)
// The process's address space in use now.
rlim_t addressSpaceInUse() {
    long pages = 0;
    // The first field of /proc/self/statm is the total program size in pages; it is taken as 0 if
    // the file cannot be read or parsed.
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

void limitAddressSpace(rlim_t bytes) {
    // Soft and hard limits are set equal, so the child cannot raise its own limit again.
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
}

// In a process of its own, its memory limited: 0 when the step held.
#define EXPECT_IN_LIMITED_PROCESS(step) \
    EXPECT_EXIT((step) ? std::exit(0) : std::exit(1), ::testing::ExitedWithCode(0), "")

TEST(DoodleText, AVeryLongLineTakesLittleMemory) {
    // 130000 characters at 64 pixels, which written whole take gigabytes.
    const QString line = QStringLiteral("W").repeated(130000);
    const DoodleTextStyle style = textStyle(64);
    const auto seenAsItsStart = [&] {
        // Allows only 64 MiB above current use, far below what the whole line would take.
        limitAddressSpace(addressSpaceInUse() + (rlim_t{64} << 20));
        const DoodleMask seen = renderDoodleText(line, style, kDoodleWidth);
        return written(seen, {0, 0}) == written(renderDoodleText(line.left(20), style), {0, 0});
    };
    EXPECT_IN_LIMITED_PROCESS(seenAsItsStart());
}

TEST(DoodleText, NoMemoryForTheLineIsAnError) {
    // Seen from far left, a line needs tens of megabytes; there are 8.
    const auto refused = [] {
        const QString line = QStringLiteral("W").repeated(5000);
        const DoodleTextStyle style = textStyle(64);
        // Only 8 MiB of headroom, and a visible width 100000 pixels past the doodle, so the render
        // must fail with std::bad_alloc rather than succeed.
        limitAddressSpace(addressSpaceInUse() + (rlim_t{8} << 20));
        try {
            renderDoodleText(line, style, kDoodleWidth + 100000);
        } catch (const std::bad_alloc&) {
            return true;
        }
        return false;
    };
    EXPECT_IN_LIMITED_PROCESS(refused());
}
#endif

}  // namespace
}  // namespace varnel

// The death-test style is set to threadsafe, so each child re-runs this main and gets its own
// application and fonts.
int main(int argc, char** argv) {
    // Fonts need a QGuiApplication; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before the tests run, because rendering needs the application's fonts.
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Tests in a process of their own start the program anew, with fonts.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
