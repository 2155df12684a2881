#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "CliTexts.hpp"
#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "DoodleText.hpp"
#include "Picture.hpp"
#include "draw/DoodleDrawing.hpp"
#include "platform/File.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveRead.hpp"

namespace varnel::cli {

namespace {

// Coordinates farther out than this are taken for a mistake; within it,
// whatever falls outside the doodle is simply not drawn.
constexpr int kFarthestCoordinate = 100000;

[[noreturn]] void refuse(const QString& text) { throw UsageError(text.toStdString()); }

using Step = std::function<void(Doodle&)>;

// The operations, each an option that may be given many times; the doodle
// takes them in the order given on the command line.
class DrawOptions {
public:
    DrawOptions()
        : m_line(QStringLiteral("line"), cliText(texts::kLineOption), QStringLiteral("X0,Y0,X1,Y1")),
          m_rect(QStringLiteral("rect"), cliText(texts::kRectOption), QStringLiteral("X0,Y0,X1,Y1")),
          m_fillRect(QStringLiteral("fill-rect"), cliText(texts::kFillRectOption), QStringLiteral("X0,Y0,X1,Y1")),
          m_fill(QStringLiteral("fill"), cliText(texts::kFillOption), QStringLiteral("X,Y")),
          m_invert(QStringLiteral("invert"), cliText(texts::kInvertDoodleOption)),
          m_flipH(QStringLiteral("flip-h"), cliText(texts::kFlipHOption)),
          m_flipV(QStringLiteral("flip-v"), cliText(texts::kFlipVOption)),
          m_shift(QStringLiteral("shift"), cliText(texts::kShiftOption), QStringLiteral("DX,DY")),
          m_text(QStringLiteral("text"), cliText(texts::kTextOption), QStringLiteral("TEXT")),
          m_at(QStringLiteral("at"), cliText(texts::kAtOption), QStringLiteral("X,Y")),
          m_font(QStringLiteral("font"), cliText(texts::kFontOption), QStringLiteral("FAMILY")),
          m_size(QStringLiteral("size"),
                 cliText(texts::kSizeOption)
                     .arg(kDoodleTextSmallest)
                     .arg(kDoodleTextLargest)
                     .arg(DoodleTextStyle{}.pixelSize),
                 QStringLiteral("PX")),
          m_bold(QStringLiteral("bold"), cliText(texts::kBoldOption)),
          m_color(QStringLiteral("color"), cliText(texts::kColorOption), QStringLiteral("ink|paper")) {}

    void addTo(QCommandLineParser& parser) const {
        for (const QCommandLineOption* option : all()) parser.addOption(*option);
    }

    bool writesText(const QCommandLineParser& parser) const { return parser.isSet(m_text); }

    // The operations in the order given. Raises UsageError for any value that
    // cannot be drawn, before anything is read or written.
    std::vector<Step> read(const QStringList& arguments, const QCommandLineParser& parser) const;

private:
    std::vector<const QCommandLineOption*> all() const {
        return {&m_line, &m_rect, &m_fillRect, &m_fill, &m_invert, &m_flipH, &m_flipV,
                &m_shift, &m_text, &m_at, &m_font, &m_size, &m_bold, &m_color};
    }
    const QCommandLineOption* named(const QString& name) const {
        for (const QCommandLineOption* option : all()) {
            if (option->names().contains(name)) return option;
        }
        return nullptr;
    }

    QCommandLineOption m_line;
    QCommandLineOption m_rect;
    QCommandLineOption m_fillRect;
    QCommandLineOption m_fill;
    QCommandLineOption m_invert;
    QCommandLineOption m_flipH;
    QCommandLineOption m_flipV;
    QCommandLineOption m_shift;
    QCommandLineOption m_text;
    QCommandLineOption m_at;
    QCommandLineOption m_font;
    QCommandLineOption m_size;
    QCommandLineOption m_bold;
    QCommandLineOption m_color;
};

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

// The option names in the order given, each with its value where it takes
// one. Qt's parser has checked the line and holds each option's values in
// order; the walk adds the order across options, skipping the values the
// parser took, so that "--text --invert" writes the text "--invert".
std::vector<std::pair<QString, QString>> inOrder(const QStringList& arguments, const QCommandLineParser& parser,
                                                 const std::function<bool(const QString&)>& takesValue) {
    std::vector<std::pair<QString, QString>> given;
    std::map<QString, qsizetype> used;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) break;
        if (argument == QLatin1String("-o")) {
            ++i;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--"))) continue;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        if (equals < 0 && takesValue(name)) ++i;
        const QStringList values = parser.values(name);
        const qsizetype index = used[name]++;
        given.emplace_back(name, index < values.size() ? values[index] : QString());
    }
    return given;
}

std::uint8_t colourNamed(const QString& name) {
    if (name == QLatin1String("ink")) return 1;
    if (name == QLatin1String("paper")) return 0;
    refuse(cliText(texts::kNotAColor).arg(name));
}

// A text being read: --text, then what follows it up to the next --text.
struct PendingText {
    QString text;
    std::uint8_t colour = 1;
    std::size_t step = 0;  // its place among the steps
    std::optional<DoodlePoint> at;
    DoodleTextStyle style;
};

Step textStep(const PendingText& pending) {
    if (!pending.at) refuse(cliText(texts::kTextWithoutAt).arg(pending.text));
    if (!QFontDatabase::hasFamily(pending.style.family)) {
        refuse(cliText(texts::kNoSuchFont).arg(pending.style.family));
    }
    const DoodleMask mask = renderDoodleText(pending.text, pending.style);
    return [mask, at = *pending.at, colour = pending.colour](Doodle& doodle) { drawMask(doodle, mask, at, colour); };
}

std::vector<Step> DrawOptions::read(const QStringList& arguments, const QCommandLineParser& parser) const {
    const auto takesValue = [this](const QString& name) {
        const QCommandLineOption* option = named(name);
        return name == QLatin1String("output") || (option != nullptr && !option->valueName().isEmpty());
    };
    std::vector<Step> steps;
    std::uint8_t colour = 1;
    std::optional<PendingText> text;
    const auto finishText = [&] {
        if (text) steps[text->step] = textStep(*text);
        text.reset();
    };
    const auto textFor = [&](const QString& name) -> PendingText& {
        if (!text) refuse(cliText(texts::kOnlyAfterText).arg(name));
        return *text;
    };

    for (const auto& [name, value] : inOrder(arguments, parser, takesValue)) {
        if (name == QLatin1String("color")) {
            colour = colourNamed(value);
        } else if (name == QLatin1String("line") || name == QLatin1String("rect") ||
                   name == QLatin1String("fill-rect")) {
            const std::vector<int> v = integers(name, value, QStringLiteral("X0,Y0,X1,Y1"));
            const DoodlePoint from{v[0], v[1]};
            const DoodlePoint to{v[2], v[3]};
            if (name == QLatin1String("line")) {
                steps.push_back([=](Doodle& doodle) { drawLine(doodle, from, to, colour); });
            } else {
                const bool filled = name == QLatin1String("fill-rect");
                steps.push_back([=](Doodle& doodle) { drawRectangle(doodle, from, to, colour, filled); });
            }
        } else if (name == QLatin1String("fill")) {
            const std::vector<int> v = integers(name, value, QStringLiteral("X,Y"));
            const DoodlePoint seed{v[0], v[1]};
            if (!kWholeDoodle.contains(seed)) {
                refuse(cliText(texts::kFillOutside)
                           .arg(value)
                           .arg(kDoodleWidth - 1)
                           .arg(kDoodleHeight - 1));
            }
            steps.push_back([=](Doodle& doodle) { fillRegion(doodle, seed, colour); });
        } else if (name == QLatin1String("invert")) {
            steps.push_back([](Doodle& doodle) { invertArea(doodle, kWholeDoodle); });
        } else if (name == QLatin1String("flip-h")) {
            steps.push_back([](Doodle& doodle) { flipHorizontal(doodle, kWholeDoodle); });
        } else if (name == QLatin1String("flip-v")) {
            steps.push_back([](Doodle& doodle) { flipVertical(doodle, kWholeDoodle); });
        } else if (name == QLatin1String("shift")) {
            const std::vector<int> v = integers(name, value, QStringLiteral("DX,DY"));
            steps.push_back([dx = v[0], dy = v[1]](Doodle& doodle) { shiftDoodle(doodle, dx, dy); });
        } else if (name == QLatin1String("text")) {
            finishText();
            if (value.isEmpty()) refuse(cliText(texts::kEmptyText));
            text = PendingText{value, colour, steps.size(), std::nullopt, {defaultDoodleTextFamily()}};
            steps.emplace_back();
        } else if (name == QLatin1String("at")) {
            PendingText& pending = textFor(name);
            if (pending.at) refuse(cliText(texts::kTextWithTwoAts).arg(pending.text));
            const std::vector<int> v = integers(name, value, QStringLiteral("X,Y"));
            pending.at = DoodlePoint{v[0], v[1]};
        } else if (name == QLatin1String("font")) {
            textFor(name).style.family = value;
        } else if (name == QLatin1String("size")) {
            PendingText& pending = textFor(name);
            bool ok = false;
            const int size = value.toInt(&ok);
            if (!ok || size < kDoodleTextSmallest || size > kDoodleTextLargest) {
                refuse(cliText(texts::kNotAnIntegerIn)
                           .arg(name)
                           .arg(kDoodleTextSmallest)
                           .arg(kDoodleTextLargest)
                           .arg(value));
            }
            pending.style.pixelSize = size;
        } else if (name == QLatin1String("bold")) {
            textFor(name).style.bold = true;
        }
    }
    finishText();
    return steps;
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
    const DrawOptions operations;
    operations.addTo(line.parser());
    if (!line.parse(arguments)) return kSuccess;
    const std::filesystem::path source = line.positional(0);
    const std::filesystem::path picture = line.requiredPath(output);
    // Fonts come with a QGuiApplication alone; main() makes one for this
    // command, but a caller in its own process may not have.
    if (operations.writesText(line.parser()) &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        printErrorLine(cliText(texts::kNoFonts).toStdString());
        return kFailure;
    }
    const std::vector<Step> steps = operations.read(arguments, line.parser());
    if (isSameFile(picture, source)) return refuseOutputOverInput(picture);

    Doodle doodle;
    if (!loadDoodle(source, doodle)) return kFailure;
    for (const Step& step : steps) step(doodle);
    return storeDoodle(doodle, picture);
}

}  // namespace varnel::cli
