#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "CommandLine.hpp"
#include "Commands.hpp"
#include "Console.hpp"
#include "DoodleFiles.hpp"
#include "DoodleText.hpp"
#include "Picture.hpp"
#include "draw/DoodleDrawing.hpp"
#include "platform/File.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveCheck.hpp"

namespace varnel::cli {

namespace {

// Coordinates farther out than this are taken for a mistake; within it,
// whatever falls outside the doodle is simply not drawn.
constexpr int kFarthestCoordinate = 100000;

[[noreturn]] void Refuse(const QString& text) { throw UsageError(text.toStdString()); }

using Step = std::function<void(Doodle&)>;

// The operations, each an option that may be given many times; the doodle
// takes them in the order given on the command line.
class DrawOptions {
public:
    DrawOptions()
        : m_line(QStringLiteral("line"), QStringLiteral("画直线，从 X0,Y0 到 X1,Y1。"), QStringLiteral("X0,Y0,X1,Y1")),
          m_rect(QStringLiteral("rect"), QStringLiteral("画矩形的边框，两角为 X0,Y0 与 X1,Y1（两角都画）。"),
                 QStringLiteral("X0,Y0,X1,Y1")),
          m_fillRect(QStringLiteral("fill-rect"), QStringLiteral("画填满的矩形，两角同 --rect。"),
                     QStringLiteral("X0,Y0,X1,Y1")),
          m_fill(QStringLiteral("fill"),
                 QStringLiteral("填充：X,Y 处的像素与上下左右相连、颜色相同的整片区域都换成当前颜色。"),
                 QStringLiteral("X,Y")),
          m_invert(QStringLiteral("invert"), QStringLiteral("整幅涂鸦反色。")),
          m_flipH(QStringLiteral("flip-h"), QStringLiteral("整幅涂鸦水平翻转。")),
          m_flipV(QStringLiteral("flip-v"), QStringLiteral("整幅涂鸦垂直翻转。")),
          m_shift(QStringLiteral("shift"),
                  QStringLiteral("整幅涂鸦平移 DX,DY 个像素（正值向右、向下），移出一边的像素从另一边回来。"),
                  QStringLiteral("DX,DY")),
          m_text(QStringLiteral("text"),
                 QStringLiteral("写一行文字，不经平滑，每个像素非黑即白。其后须有 --at，可有 --font、--size、--bold，"
                                "只对这段文字有效。"),
                 QStringLiteral("TEXT")),
          m_at(QStringLiteral("at"), QStringLiteral("文字的位置：文字行左上角的像素。"), QStringLiteral("X,Y")),
          m_font(QStringLiteral("font"), QStringLiteral("文字的字体，默认为能清楚写出 12 像素汉字的已装字体。"),
                 QStringLiteral("FAMILY")),
          m_size(QStringLiteral("size"),
                 QStringLiteral("文字的大小，%1 到 %2 像素，默认 %3。")
                     .arg(kDoodleTextSmallest)
                     .arg(kDoodleTextLargest)
                     .arg(DoodleTextStyle{}.pixelSize),
                 QStringLiteral("PX")),
          m_bold(QStringLiteral("bold"), QStringLiteral("文字用粗体。")),
          m_color(QStringLiteral("color"), QStringLiteral("此后各操作的颜色：ink（黑色，默认）或 paper（白色）。"),
                  QStringLiteral("ink|paper")) {}

    void AddTo(QCommandLineParser& parser) const {
        for (const QCommandLineOption* option : All()) parser.addOption(*option);
    }

    bool WritesText(const QCommandLineParser& parser) const { return parser.isSet(m_text); }

    // The operations in the order given. Raises UsageError for any value that
    // cannot be drawn, before anything is read or written.
    std::vector<Step> Read(const QStringList& arguments, const QCommandLineParser& parser) const;

private:
    std::vector<const QCommandLineOption*> All() const {
        return {&m_line, &m_rect, &m_fillRect, &m_fill, &m_invert, &m_flipH, &m_flipV,
                &m_shift, &m_text, &m_at, &m_font, &m_size, &m_bold, &m_color};
    }
    const QCommandLineOption* Named(const QString& name) const {
        for (const QCommandLineOption* option : All()) {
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
std::vector<int> Integers(const QString& option, const QString& text, const QString& form) {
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
        Refuse(QStringLiteral("--%1 须为 %2 个以逗号隔开的整数 %3，各在 %4 到 %5 之间，而不是“%6”。")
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
std::vector<std::pair<QString, QString>> InOrder(const QStringList& arguments, const QCommandLineParser& parser,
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

std::uint8_t ColourNamed(const QString& name) {
    if (name == QLatin1String("ink")) return 1;
    if (name == QLatin1String("paper")) return 0;
    Refuse(QStringLiteral("--color 须为 ink 或 paper，而不是“%1”。").arg(name));
}

// A text being read: --text, then what follows it up to the next --text.
struct PendingText {
    QString text;
    std::uint8_t colour = 1;
    std::size_t step = 0;  // its place among the steps
    std::optional<DoodlePoint> at;
    DoodleTextStyle style;
};

Step TextStep(const PendingText& pending) {
    if (!pending.at) Refuse(QStringLiteral("--text“%1”缺少 --at X,Y。").arg(pending.text));
    if (!QFontDatabase::hasFamily(pending.style.family)) {
        Refuse(QStringLiteral("没有名为“%1”的字体。").arg(pending.style.family));
    }
    const DoodleMask mask = renderDoodleText(pending.text, pending.style);
    return [mask, at = *pending.at, colour = pending.colour](Doodle& doodle) { drawMask(doodle, mask, at, colour); };
}

std::vector<Step> DrawOptions::Read(const QStringList& arguments, const QCommandLineParser& parser) const {
    const auto takesValue = [this](const QString& name) {
        const QCommandLineOption* option = Named(name);
        return name == QLatin1String("output") || (option != nullptr && !option->valueName().isEmpty());
    };
    std::vector<Step> steps;
    std::uint8_t colour = 1;
    std::optional<PendingText> text;
    const auto finishText = [&] {
        if (text) steps[text->step] = TextStep(*text);
        text.reset();
    };
    const auto textFor = [&](const QString& name) -> PendingText& {
        if (!text) Refuse(QStringLiteral("--%1 须跟在 --text 之后。").arg(name));
        return *text;
    };

    for (const auto& [name, value] : InOrder(arguments, parser, takesValue)) {
        if (name == QLatin1String("color")) {
            colour = ColourNamed(value);
        } else if (name == QLatin1String("line") || name == QLatin1String("rect") ||
                   name == QLatin1String("fill-rect")) {
            const std::vector<int> v = Integers(name, value, QStringLiteral("X0,Y0,X1,Y1"));
            const DoodlePoint from{v[0], v[1]};
            const DoodlePoint to{v[2], v[3]};
            if (name == QLatin1String("line")) {
                steps.push_back([=](Doodle& doodle) { drawLine(doodle, from, to, colour); });
            } else {
                const bool filled = name == QLatin1String("fill-rect");
                steps.push_back([=](Doodle& doodle) { drawRectangle(doodle, from, to, colour, filled); });
            }
        } else if (name == QLatin1String("fill")) {
            const std::vector<int> v = Integers(name, value, QStringLiteral("X,Y"));
            const DoodlePoint seed{v[0], v[1]};
            if (!kWholeDoodle.contains(seed)) {
                Refuse(QStringLiteral("--fill 的点 %1 不在涂鸦之内：x 须为 0 到 %2，y 须为 0 到 %3。")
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
            const std::vector<int> v = Integers(name, value, QStringLiteral("DX,DY"));
            steps.push_back([dx = v[0], dy = v[1]](Doodle& doodle) { shiftDoodle(doodle, dx, dy); });
        } else if (name == QLatin1String("text")) {
            finishText();
            if (value.isEmpty()) Refuse(QStringLiteral("--text 的文字为空。"));
            text = PendingText{value, colour, steps.size(), std::nullopt, {defaultDoodleTextFamily()}};
            steps.emplace_back();
        } else if (name == QLatin1String("at")) {
            PendingText& pending = textFor(name);
            if (pending.at) Refuse(QStringLiteral("--text“%1”有多个 --at。").arg(pending.text));
            const std::vector<int> v = Integers(name, value, QStringLiteral("X,Y"));
            pending.at = DoodlePoint{v[0], v[1]};
        } else if (name == QLatin1String("font")) {
            textFor(name).style.family = value;
        } else if (name == QLatin1String("size")) {
            PendingText& pending = textFor(name);
            bool ok = false;
            const int size = value.toInt(&ok);
            if (!ok || size < kDoodleTextSmallest || size > kDoodleTextLargest) {
                Refuse(QStringLiteral("--size 须为 %1 到 %2 的整数，而不是“%3”。")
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

// A save of either pair, or else a doodle picture of 192 x 64 pixels.
bool LoadDoodle(const std::filesystem::path& source, Doodle& doodle) {
    {
        const auto file = OpenExistingFileOrThrow(source, FileAccess::Read);
        if (!PairsOfSave(*file).empty()) {
            ReadDoodleFromSave(*file, doodle);
            return true;
        }
    }
    Picture picture;
    if (!picture.load(source)) {
        Fail("此文件既不是黑/白或黑2/白2的有效存档，也不是能打开的图片。", source);
        return false;
    }
    return DoodleOfPicture(picture, source, doodle);
}

}  // namespace

int DrawCommand(const QStringList& arguments) {
    CommandLine line(QStringLiteral("draw SOURCE -o OUT.bmp [操作]…"),
                     QStringLiteral("读取存档（如 read）或涂鸦图片（%1 像素）中的涂鸦，依次执行所给的操作，再存为图片。"
                                    "坐标以涂鸦左上角为 0,0，x 向右为 0 到 %2，y 向下为 0 到 %3；"
                                    "落在涂鸦之外的部分不画。--color 之后的操作用它所给的颜色，起初为黑色。")
                         .arg(QString::fromStdString(SizeText(kDoodleWidth, kDoodleHeight)))
                         .arg(kDoodleWidth - 1)
                         .arg(kDoodleHeight - 1));
    line.AddPositional(QStringLiteral("SOURCE"), QStringLiteral("存档文件（*.sav、*.dsv）或涂鸦图片。"));
    const QCommandLineOption output = OutputOption();
    line.parser().addOption(output);
    const DrawOptions operations;
    operations.AddTo(line.parser());
    if (!line.Parse(arguments)) return kSuccess;
    const std::filesystem::path source = line.Positional(0);
    const std::filesystem::path picture = line.RequiredPath(output);
    // Fonts come with a QGuiApplication alone; main() makes one for this
    // command, but a caller in its own process may not have.
    if (operations.WritesText(line.parser()) &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        PrintErrorLine("此处没有可用的字体，无法写文字。未作任何改动。");
        return kFailure;
    }
    const std::vector<Step> steps = operations.Read(arguments, line.parser());
    if (IsSameFile(picture, source)) return RefuseOutputOverInput(picture);

    Doodle doodle;
    if (!LoadDoodle(source, doodle)) return kFailure;
    for (const Step& step : steps) step(doodle);
    return StoreDoodle(doodle, picture);
}

}  // namespace varnel::cli
