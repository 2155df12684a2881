#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "CliTexts.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "DoodleText.hpp"
#include "Picture.hpp"
#include "draw/DoodleDrawing.hpp"
#include "draw/DrawPattern.hpp"
#include "draw/PixelFont.hpp"
#include "platform/File.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveRead.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

namespace {

// Coordinates farther out than this are taken for a mistake; within it,
// whatever falls outside the doodle is simply not drawn.
constexpr int kFarthestCoordinate = 100000;

[[noreturn]] void refuse(const QString& text) { throw UsageError(text.toStdString()); }

using Step = std::function<void(Doodle&)>;

// The integers of a value such as "X0,Y0,X1,Y1", as many as form names.
std::vector<int> integers(const QString& option, const QString& text, const QString& form) {
    const QStringList parts = text.split(QLatin1Char(','));
    const qsizetype count = form.count(QLatin1Char(',')) + 1;
    std::vector<int> values;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok || value < -kFarthestCoordinate || value > kFarthestCoordinate) break;
        values.push_back(value);
    }
    if (parts.size() != count || static_cast<qsizetype>(values.size()) != count) {
        refuse(cliText(texts::kNotIntegersIn)
                   .arg(option)
                   .arg(count)
                   .arg(form)
                   .arg(-kFarthestCoordinate)
                   .arg(kFarthestCoordinate)
                   .arg(text));
    }
    return values;
}

std::uint8_t colourNamed(const QString& name) {
    if (name == QLatin1String("ink")) return 1;
    if (name == QLatin1String("paper")) return 0;
    refuse(cliText(texts::kNotAColor).arg(name));
}

int patternNamed(const QString& name) {
    if (name == QLatin1String("1")) return kSolidPattern;
    if (const std::optional<int> pattern = drawPatternNamed(name.toStdString())) return *pattern;
    refuse(cliText(texts::kNotAPattern).arg(name));
}

// Which mirrors draw: h left-right, v top-bottom.
DrawMirror mirrorNamed(const QString& name) {
    if (name == QLatin1String("none")) return {};
    if (name == QLatin1String("h")) return {true, false};
    if (name == QLatin1String("v")) return {false, true};
    if (name == QLatin1String("hv")) return {true, true};
    refuse(cliText(texts::kNotAMirror).arg(name));
}

// The mirrors' lines, X,Y pixels from the doodle's left and top edges,
// whole or half (100.5 runs through the middle of column 100), in half
// pixels as DrawMirror has them; inside the doodle.
std::pair<int, int> mirrorLinesIn(const QString& value) {
    const QStringList parts = value.split(QLatin1Char(','));
    const int sizes[] = {kDoodleWidth, kDoodleHeight};
    std::vector<int> halves;
    for (qsizetype i = 0; i < parts.size() && parts.size() == 2; ++i) {
        bool ok = false;
        const double doubled = 2 * parts[i].trimmed().toDouble(&ok);
        // No number fails the first test, too far a one the last.
        if (!ok || doubled != std::floor(doubled) || doubled < 1 || doubled > 2 * sizes[i] - 1) break;
        halves.push_back(static_cast<int>(doubled));
    }
    if (halves.size() != 2) refuse(cliText(texts::kNotMirrorLines).arg(value));
    return {halves[0], halves[1]};
}

int integerIn(const QString& option, const QString& value, int smallest, int largest) {
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < smallest || number > largest) {
        refuse(cliText(texts::kNotAnIntegerIn).arg(option).arg(smallest).arg(largest).arg(value));
    }
    return number;
}

// A text being read: --text, then what follows it up to the next --text.
struct PendingText {
    QString text;
    std::uint8_t colour = 1;
    DrawMirror mirror;
    std::size_t step = 0;  // its place among the steps
    std::optional<DoodlePoint> at;
    DoodleTextStyle style;
    bool pixelFont = false;  // --font pixel: the built-in pixel font
};

// The value of --font that chooses the built-in pixel font.
const QLatin1String kPixelFontName("pixel");

Step textStep(const PendingText& pending) {
    if (!pending.at) refuse(cliText(texts::kTextWithoutAt).arg(pending.text));
    if (pending.pixelFont && !isPixelFontSize(pending.style.pixelSize)) {
        refuse(cliText(texts::kNotAPixelFontSize).arg(pending.style.pixelSize));
    }
    if (!pending.pixelFont && !QFontDatabase::hasFamily(pending.style.family)) {
        refuse(cliText(texts::kNoSuchFont).arg(pending.style.family));
    }
    // Only what can fall on the doodle is drawn.
    const int reach = kDoodleWidth - pending.at->x;
    const DoodleMask mask = pending.pixelFont ? renderPixelText(pending.text.toStdString(), pending.style.pixelSize,
                                                                reach, pending.style.bold)
                                              : renderDoodleText(pending.text, pending.style, reach);
    return [mask, at = *pending.at, colour = pending.colour, mirror = pending.mirror](Doodle& doodle) {
        drawMask(doodle, mask, at, colour, mirror);
    };
}

// The drawing as the options build it, one option at a time: the steps so
// far, the style of those to come (colour, brush, pattern, mirror), and a
// text still taking its --at, --font, --size and --bold.
class Drawing {
public:
    void add(Step step) { m_steps.push_back(std::move(step)); }
    const DrawStyle& style() const { return m_style; }
    DrawStyle& style() { return m_style; }

    void startText(const QString& text) {
        finishText();
        if (text.isEmpty()) refuse(cliText(texts::kEmptyText));
        m_text = PendingText{text,           m_style.colour, m_style.mirror,
                             m_steps.size(), std::nullopt,   {defaultDoodleTextFamily()}};
        m_steps.emplace_back();
    }
    // The text an option of text belongs to; refused without one.
    PendingText& text(const QString& option) {
        if (!m_text) refuse(cliText(texts::kOnlyAfterText).arg(option));
        return *m_text;
    }

    std::vector<Step> finish() {
        finishText();
        return std::move(m_steps);
    }

private:
    void finishText() {
        if (m_text) m_steps[m_text->step] = textStep(*m_text);
        m_text.reset();
    }

    std::vector<Step> m_steps;
    DrawStyle m_style;
    std::optional<PendingText> m_text;
};

DoodlePoint pointIn(const QString& option, const QString& value) {
    const std::vector<int> v = integers(option, value, QStringLiteral("X,Y"));
    return {v[0], v[1]};
}

std::pair<DoodlePoint, DoodlePoint> cornersIn(const QString& option, const QString& value) {
    const std::vector<int> v = integers(option, value, QStringLiteral("X0,Y0,X1,Y1"));
    return {{v[0], v[1]}, {v[2], v[3]}};
}

// The corners are captured by name, not as structured bindings, which clang 14
// does not let a lambda capture.
void readLine(Drawing& drawing, const QString& option, const QString& value) {
    const std::pair<DoodlePoint, DoodlePoint> corners = cornersIn(option, value);
    drawing.add(
        [corners, style = drawing.style()](Doodle& doodle) { drawLine(doodle, corners.first, corners.second, style); });
}

void readRectangle(Drawing& drawing, const QString& option, const QString& value, bool filled) {
    const std::pair<DoodlePoint, DoodlePoint> corners = cornersIn(option, value);
    drawing.add([corners, filled, style = drawing.style()](Doodle& doodle) {
        drawRectangle(doodle, corners.first, corners.second, style, filled);
    });
}

void readFill(Drawing& drawing, const QString& option, const QString& value) {
    const DoodlePoint seed = pointIn(option, value);
    if (!kWholeDoodle.contains(seed)) {
        refuse(cliText(texts::kFillOutside).arg(value).arg(kDoodleWidth - 1).arg(kDoodleHeight - 1));
    }
    drawing.add([=, style = drawing.style()](Doodle& doodle) { fillRegion(doodle, seed, style); });
}

void readShift(Drawing& drawing, const QString& option, const QString& value) {
    const std::vector<int> v = integers(option, value, QStringLiteral("DX,DY"));
    drawing.add([dx = v[0], dy = v[1]](Doodle& doodle) { shiftDoodle(doodle, dx, dy); });
}

void readAt(Drawing& drawing, const QString& option, const QString& value) {
    PendingText& text = drawing.text(option);
    if (text.at) refuse(cliText(texts::kTextWithTwoAts).arg(text.text));
    text.at = pointIn(option, value);
}

void readSize(Drawing& drawing, const QString& option, const QString& value) {
    PendingText& text = drawing.text(option);
    text.style.pixelSize = integerIn(option, value, kDoodleTextSmallest, kDoodleTextLargest);
}

//   option       value           help                         what it adds to the drawing
struct DrawOption {
    const char* name;
    const char* valueName;  // nullptr for a switch
    const char* help;
    void (*read)(Drawing& drawing, const QString& option, const QString& value);
};
constexpr DrawOption kDrawOptions[] = {
    {"line", "X0,Y0,X1,Y1", texts::kLineOption, readLine},
    {"rect", "X0,Y0,X1,Y1", texts::kRectOption,
     [](Drawing& d, const QString& o, const QString& v) { readRectangle(d, o, v, false); }},
    {"fill-rect", "X0,Y0,X1,Y1", texts::kFillRectOption,
     [](Drawing& d, const QString& o, const QString& v) { readRectangle(d, o, v, true); }},
    {"fill", "X,Y", texts::kFillOption, readFill},
    {"invert", nullptr, texts::kInvertDoodleOption,
     [](Drawing& d, const QString&, const QString&) {
         d.add([](Doodle& doodle) { invertArea(doodle, kWholeDoodle); });
     }},
    {"flip-h", nullptr, texts::kFlipHOption,
     [](Drawing& d, const QString&, const QString&) {
         d.add([](Doodle& doodle) { flipHorizontal(doodle, kWholeDoodle); });
     }},
    {"flip-v", nullptr, texts::kFlipVOption,
     [](Drawing& d, const QString&, const QString&) {
         d.add([](Doodle& doodle) { flipVertical(doodle, kWholeDoodle); });
     }},
    {"shift", "DX,DY", texts::kShiftOption, readShift},
    {"text", "TEXT", texts::kTextOption, [](Drawing& d, const QString&, const QString& v) { d.startText(v); }},
    {"at", "X,Y", texts::kAtOption, readAt},
    {"font", "FAMILY|pixel", texts::kFontOption,
     [](Drawing& d, const QString& o, const QString& v) {
         d.text(o).pixelFont = v == kPixelFontName;
         d.text(o).style.family = v;
     }},
    {"size", "PX", texts::kSizeOption, readSize},
    {"bold", nullptr, texts::kBoldOption,
     [](Drawing& d, const QString& o, const QString&) { d.text(o).style.bold = true; }},
    {"color", "ink|paper", texts::kColorOption,
     [](Drawing& d, const QString&, const QString& v) { d.style().colour = colourNamed(v); }},
    {"brush", "N", texts::kBrushOption,
     [](Drawing& d, const QString& o, const QString& v) {
         d.style().brushSize = integerIn(o, v, kSmallestBrush, kLargestBrush);
     }},
    {"pattern", "P", texts::kPatternOption,
     [](Drawing& d, const QString&, const QString& v) { d.style().pattern = patternNamed(v); }},
    {"mirror", "h|v|hv|none", texts::kMirrorOption,
     [](Drawing& d, const QString&, const QString& v) {
         // The lines stay where --mirror-at put them.
         const DrawMirror named = mirrorNamed(v);
         d.style().mirror.leftRight = named.leftRight;
         d.style().mirror.topBottom = named.topBottom;
     }},
    {"mirror-at", "X,Y", texts::kMirrorAtOption,
     [](Drawing& d, const QString&, const QString& v) {
         std::tie(d.style().mirror.x2, d.style().mirror.y2) = mirrorLinesIn(v);
     }},
};

QCommandLineOption commandLineOption(const DrawOption& option) {
    QString help = cliText(option.help);
    // The helps with figures in them.
    if (option.help == texts::kSizeOption) {
        help = help.arg(kDoodleTextSmallest).arg(kDoodleTextLargest).arg(DoodleTextStyle{}.pixelSize);
    }
    if (option.help == texts::kBrushOption) help = help.arg(kSmallestBrush).arg(kLargestBrush);
    return {QLatin1String(option.name), help, option.valueName ? QLatin1String(option.valueName) : QString()};
}

// The operations of kDrawOptions, each of which may be given many times; the
// doodle takes them in the order given on the command line.
void addDrawOptions(CommandLine& line) {
    for (const DrawOption& option : kDrawOptions) {
        const QCommandLineOption added = commandLineOption(option);
        line.parser().addOption(added);
        line.allowRepeated(added);
    }
}

// The steps of the options, in the order given. Qt's parser lists the
// options as it found them and holds each one's values in order, so that
// "--text --invert" writes the text "--invert". Raises UsageError for any
// value that cannot be drawn, before anything is read or written.
std::vector<Step> drawingSteps(const QCommandLineParser& parser) {
    Drawing drawing;
    std::map<QString, qsizetype> used;
    for (const QString& name : parser.optionNames()) {
        const auto option = std::find_if(std::begin(kDrawOptions), std::end(kDrawOptions),
                                         [&](const DrawOption& o) { return name == QLatin1String(o.name); });
        if (option == std::end(kDrawOptions)) continue;
        const QStringList values = parser.values(name);
        const qsizetype index = used[name]++;
        option->read(drawing, name, index < values.size() ? values[index] : QString());
    }
    return drawing.finish();
}

// A save of any game, or else a doodle picture of 192 x 64 pixels.
bool loadDoodle(const std::filesystem::path& source, Doodle& doodle) {
    {
        const auto file = openExistingFileOrThrow(source, FileAccess::Read);
        SaveRead read = readSave(*file);
        if (!read.games.empty()) {
            doodle = read.doodle;
            return true;
        }
    }
    Picture picture;
    if (!picture.load(source)) {
        fail(cliText(texts::kNeitherSaveNorPicture).toStdString(), source);
        return false;
    }
    return doodleOfPicture(picture, source, doodle);
}

}  // namespace

int drawCommand(const QStringList& arguments) {
    CommandLine line(cliText(texts::kDrawSynopsis),
                     cliText(texts::kDrawDescription)
                         .arg(QString::fromStdString(sizeText(kDoodleWidth, kDoodleHeight)))
                         .arg(kDoodleWidth - 1)
                         .arg(kDoodleHeight - 1));
    line.addPositional(QStringLiteral("SOURCE"), cliText(texts::kSourceToDraw));
    const QCommandLineOption output = outputOption();
    line.parser().addOption(output);
    addDrawOptions(line);
    if (!line.parse(arguments)) return kSuccess;
    const std::filesystem::path source = line.positional(0);
    const std::filesystem::path picture = outputPath(line, output);
    // Fonts come with a QGuiApplication alone; main() makes one for this
    // command, but a caller in its own process may not have.
    if (line.parser().isSet(QStringLiteral("text")) &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        printErrorLine(cliText(texts::kNoFonts).toStdString());
        return kFailure;
    }
    std::vector<Step> steps;
    try {
        steps = drawingSteps(line.parser());
    } catch (const std::bad_alloc&) {
        // Texts are drawn while the operations are read.
        printErrorLine(translated(kNoMemoryForText));
        return kFailure;
    }
    if (isSameFile(picture, source)) return refuseOutputOverInput(picture);

    Doodle doodle;
    if (!loadDoodle(source, doodle)) return kFailure;
    for (const Step& step : steps) step(doodle);
    return storeDoodle(doodle, picture);
}

}  // namespace varnel::cli
