/*
 * Wraps QCommandLineParser for each subcommand. CommandLine holds one command's parser, its own
 * --help, its positional names and the options that may repeat, and it turns every usage problem
 * into a thrown UsageError with a translated message. ConversionOptionsArguments and
 * GamePairArgument each build their options, add them to a caller's parser with addTo and, once
 * parsing is done, read and check them. A command constructs its CommandLine, adds positionals and
 * options, calls parse and only then reads the values; when parse returns false the help has been
 * printed and nothing more should run.
 */
#include "CommandLine.hpp"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>

#include "Arguments.hpp"
#include "CliTexts.hpp"
#include "Console.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

namespace {

// Every refusal goes through here, and [[noreturn]] lets callers such as GamePairArgument::read
// end without a return after calling it.
[[noreturn]] void refuse(const QString& text) { throw UsageError(text.toStdString()); }

QString utf8(const char* text) { return QString::fromUtf8(text); }

// Refuses text that toInt cannot parse whole, such as empty text or "1.5", and any value outside
// the inclusive range: with a range of 0 to 100, "101" throws and "100" passes.
std::int32_t integerIn(const QString& text, const QString& option, int lowest, int highest) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lowest || value > highest) {
        refuse(cliText(texts::kNotAnIntegerIn).arg(option).arg(lowest).arg(highest).arg(text));
    }
    return value;
}

//   --game  pair
struct GameName {
    const char* name;
    GamePair pair;
};
// This order is the order the names appear in help and error lists.
constexpr std::array<GameName, 5> kGameNames{{
    {"b2w2", GamePair::BlackWhite2},
    {"bw", GamePair::BlackWhite},
    {"dp", GamePair::DiamondPearl},
    {"pt", GamePair::Platinum},
    {"hgss", GamePair::HeartGoldSoulSilver},
}};
// This is the default of --game and reads back as nullopt; nameOf also returns it for a pair
// missing from the table.
constexpr const char* kAutomaticGame = "auto";

//   --resample  sampling
struct ResamplingName {
    const char* name;
    Resampling resampling;
};
constexpr std::array<ResamplingName, 2> kResamplingNames{{
    {"area", Resampling::Area},
    {"nearest", Resampling::Nearest},
}};

// The view from methodName is read as Latin-1, one character per byte.
QString nameOf(ConversionMethod method) {
    const std::string_view name = methodName(method);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// What --help says of each method, after its name.
QString methodSummary(ConversionMethod method) {
    switch (method) {
        case ConversionMethod::Thresholds: return cliText(texts::kThresholdsSummary);
        case ConversionMethod::FloydSteinberg: return cliText(texts::kFloydSteinbergSummary);
        case ConversionMethod::Atkinson: return cliText(texts::kAtkinsonSummary);
        case ConversionMethod::Ordered: return cliText(texts::kOrderedSummary);
        case ConversionMethod::BlueNoise: return cliText(texts::kBlueNoiseSummary);
        case ConversionMethod::Best: return cliText(texts::kBestSummary);
    }
    // Reached only for a value that is none of the enumerators, and gives an empty summary.
    return {};
}

double decimalIn(const QString& text, const QString& option, double lowest, double highest) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The negated test also refuses NaN, which would slip past a test of value < lowest || value >
    // highest.
    if (!ok || !(value >= lowest && value <= highest)) {
        refuse(cliText(texts::kNotADecimalIn).arg(option).arg(lowest).arg(highest).arg(text));
    }
    return value;
}

}  // namespace

// completeBaseName drops only the last suffix, so a name ending in .exe loses just that ending.
QString programName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

CommandLine::CommandLine(const QString& synopsis, const QString& description)
    : m_help({QStringLiteral("h"), QStringLiteral("help")}, cliText(texts::kHelpOption)), m_synopsis(synopsis) {
    m_parser.setApplicationDescription(description);
    // Qt's own help option would bring --help-all, for options varnel-cli does not have.
    m_parser.addOption(m_help);
}

// The order of these calls sets each argument's index for positional() and the name given in
// kMissingArgument.
void CommandLine::addPositional(const QString& name, const QString& description) {
    m_parser.addPositionalArgument(name, description);
    m_positionalNames << name;
}

// Records every name of the option, so a repeat under any of its names is allowed.
void CommandLine::allowRepeated(const QCommandLineOption& option) { m_repeatable << option.names(); }

bool CommandLine::parse(const QStringList& arguments) {
    // Unknown options and missing values become a UsageError here.
    if (!m_parser.parse(arguments)) refuse(m_parser.errorText());
    // Help is checked before repeats and argument counts, so --help works on an otherwise
    // incomplete command line.
    if (m_parser.isSet(m_help)) {
        printLine(helpText().toStdString());
        return false;
    }
    refuseRepeatedOptions();
    const QStringList given = m_parser.positionalArguments();
    // For example, with two positionals declared and one given, the message names the second.
    if (given.size() < m_positionalNames.size()) {
        refuse(cliText(texts::kMissingArgument).arg(m_positionalNames.at(given.size())));
    }
    if (given.size() > m_positionalNames.size()) {
        refuse(cliText(texts::kExtraArgument).arg(given.at(m_positionalNames.size())));
    }
    return true;
}

void CommandLine::refuseRepeatedOptions() const {
    const QStringList found = m_parser.optionNames();  // each time it was given, under the name given
    // From the last: "-o a --output b" names --output, the one given again.
    // (Reverse iterators, since clang 14 cannot take a QList through std::views::reverse.)
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        const QString& name = *it;
        if (m_repeatable.contains(name)) continue;
        // An option's values are counted under all its names (-o, --output);
        // a switch has none, and is counted by the name given.
        if (m_parser.values(name).size() > 1 || found.count(name) > 1) {
            refuse(cliText(texts::kGivenTwice)
                       .arg((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name));
        }
    }
}

QString CommandLine::helpText() const {
    // Qt's usage line would put the options before the command's name.
    QString help = m_parser.helpText();
    // With no newline, indexOf gives -1 and nothing is removed.
    help.remove(0, help.indexOf(QLatin1Char('\n')) + 1);
    return cliText(texts::kCommandUsage).arg(programName(), m_synopsis) + QLatin1Char('\n') + help.trimmed();
}

std::filesystem::path CommandLine::positional(qsizetype index) const {
    // Call this only after parse returned true, since parse is what checked that the index exists.
    return pathFromArgument(m_parser.positionalArguments().at(index));
}

std::filesystem::path CommandLine::requiredPath(const QCommandLineOption& option) const {
    const std::optional<std::filesystem::path> path = optionalPath(option);
    if (!path) refuse(cliText(texts::kMissingOption).arg(option.names().constLast()));
    return *path;
}

std::optional<std::filesystem::path> CommandLine::optionalPath(const QCommandLineOption& option) const {
    if (!m_parser.isSet(option)) return std::nullopt;
    const QString value = m_parser.value(option);
    // Given as --output= with nothing after it, the option is refused here rather than becoming an
    // empty path.
    if (value.isEmpty()) refuse(cliText(texts::kEmptyFileName).arg(option.names().constLast()));
    return pathFromArgument(value);
}

// The help texts are translated while this object is built, so the translator must be installed
// before it is constructed.
ConversionOptionsArguments::ConversionOptionsArguments()
    : m_low(QStringLiteral("low"),
            cliText(texts::kLowOption)
                .arg(kThresholdMax)
                .arg(ConversionOptions{}.thresholdLow)
                .arg(defaultThresholds(ConversionMethod::FloydSteinberg).low),
            QStringLiteral("N")),
      m_high(QStringLiteral("high"),
             cliText(texts::kHighOption)
                 .arg(kThresholdMax)
                 .arg(ConversionOptions{}.thresholdHigh)
                 .arg(defaultThresholds(ConversionMethod::FloydSteinberg).high),
             QStringLiteral("N")),
      m_zoom(QStringLiteral("zoom"),
             cliText(texts::kZoomOption).arg(kZoomPositionMin).arg(kZoomPositionMax).arg(kZoomPositionOne),
             QStringLiteral("POS")),
      m_scale(QStringLiteral("scale"), cliText(texts::kScaleOption), QStringLiteral("F")),
      m_offset(QStringLiteral("offset"), cliText(texts::kOffsetOption), QStringLiteral("X,Y")),
      m_fit(QStringLiteral("fit"), cliText(texts::kFitOption)),
      m_method(QStringLiteral("method"), cliText(texts::kMethodOption), QStringLiteral("NAME")),
      m_resample(QStringLiteral("resample"), cliText(texts::kResampleOption), QStringLiteral("area|nearest")),
      m_gamma(QStringLiteral("gamma"), cliText(texts::kGammaOption).arg(kGammaMin).arg(kGammaMax), QStringLiteral("G")),
      m_contrast(QStringLiteral("contrast"), cliText(texts::kContrastOption).arg(kContrastMin).arg(kContrastMax),
                 QStringLiteral("C")),
      m_invert(QStringLiteral("invert"), cliText(texts::kInvertOption)) {}

QString ConversionOptionsArguments::methodsHelp() {
    QString help = cliText(texts::kMethods);
    for (const ConversionMethod method : kConversionMethods) {
        // The -18 left-aligns each name in an 18-character field so that the summaries line up; a
        // name of 18 characters or more pushes its summary right.
        help += QStringLiteral("\n  %1%2").arg(nameOf(method), -18).arg(methodSummary(method));
    }
    return help;
}

void ConversionOptionsArguments::addTo(QCommandLineParser& parser) const {
    parser.addOptions(
        {m_low, m_high, m_zoom, m_scale, m_offset, m_fit, m_method, m_resample, m_gamma, m_contrast, m_invert});
}

bool ConversionOptionsArguments::anyIsSet(const QCommandLineParser& parser) const {
    for (const QCommandLineOption* option : {&m_low, &m_high, &m_zoom, &m_scale, &m_offset, &m_fit, &m_method,
                                             &m_resample, &m_gamma, &m_contrast, &m_invert}) {
        if (parser.isSet(*option)) return true;
    }
    return false;
}

PictureConversion ConversionOptionsArguments::read(const QCommandLineParser& parser) const {
    const bool fit = parser.isSet(m_fit);
    if (fit && (parser.isSet(m_zoom) || parser.isSet(m_scale) || parser.isSet(m_offset))) {
        refuse(cliText(texts::kFitAlone));
    }
    // The method is read first because the default thresholds depend on it; --low and --high then
    // override either one.
    const MethodOptions method = readMethod(parser);
    // Unset thresholds are the method's own: the black and white points of
    // the methods that reproduce tones.
    ConversionOptions options;
    const ThresholdRange thresholds = defaultThresholds(method.method);
    options.thresholdLow = thresholds.low;
    options.thresholdHigh = thresholds.high;
    if (parser.isSet(m_low))
        options.thresholdLow = integerIn(parser.value(m_low), QStringLiteral("low"), 0, kThresholdMax);
    if (parser.isSet(m_high))
        options.thresholdHigh = integerIn(parser.value(m_high), QStringLiteral("high"), 0, kThresholdMax);
    // This is checked after both are set, so --high alone below the method's default low threshold
    // is also refused.
    if (options.thresholdLow > options.thresholdHigh) {
        refuse(cliText(texts::kLowAboveHigh).arg(options.thresholdLow).arg(options.thresholdHigh));
    }

    if (parser.isSet(m_zoom) && parser.isSet(m_scale)) refuse(cliText(texts::kZoomOrScale));
    if (parser.isSet(m_zoom)) {
        options.scale = scaleOfZoomPosition(
            integerIn(parser.value(m_zoom), QStringLiteral("zoom"), kZoomPositionMin, kZoomPositionMax));
    }
    if (parser.isSet(m_scale)) {
        const QString text = parser.value(m_scale);
        bool ok = false;
        // Held in single precision, as the dialog holds its zoom.
        const auto scale = static_cast<float>(text.toDouble(&ok));
        // ok fails for text that is not a number, isfinite refuses infinities and values that
        // overflow float such as 1e39, and the negated test refuses zero, negatives and NaN.
        if (!ok || !std::isfinite(scale) || !(scale > 0.0f)) {
            refuse(cliText(texts::kNotAScale).arg(text));
        }
        options.scale = scale;
    }

    if (parser.isSet(m_offset)) {
        const QString text = parser.value(m_offset);
        // For example, "3,-2" gives offsetX 3 and offsetY -2, while "3" or "1,2,3" leave both
        // flags false and throw.
        const QStringList parts = text.split(QLatin1Char(','));
        bool okX = false;
        bool okY = false;
        if (parts.size() == 2) {
            options.offsetX = parts[0].toInt(&okX);
            options.offsetY = parts[1].toInt(&okY);
        }
        if (!okX || !okY) refuse(cliText(texts::kNotAnOffset).arg(text));
    }
    return {options, fit, method};
}

MethodOptions ConversionOptionsArguments::readMethod(const QCommandLineParser& parser) const {
    MethodOptions method;
    if (parser.isSet(m_method)) {
        const QString text = parser.value(m_method);
        const QByteArray name = text.toUtf8();
        // The name is matched as UTF-8 bytes against methodFromName's names.
        const auto chosen = methodFromName(std::string_view(name.constData(), std::size_t(name.size())));
        if (!chosen) {
            QStringList names;
            for (const ConversionMethod known : kConversionMethods) names << nameOf(known);
            refuse(cliText(texts::kNotAMethod).arg(names.join(cliText(texts::kListSeparator)), text));
        }
        method.method = *chosen;
    }
    if (parser.isSet(m_resample)) {
        const QString text = parser.value(m_resample);
        const auto known = std::find_if(kResamplingNames.begin(), kResamplingNames.end(),
                                        [&](const ResamplingName& r) { return text == utf8(r.name); });
        if (known == kResamplingNames.end()) {
            refuse(cliText(texts::kNotAResampling).arg(text));
        }
        method.resampling = known->resampling;
    }
    if (parser.isSet(m_gamma)) {
        method.tone.gamma = decimalIn(parser.value(m_gamma), QStringLiteral("gamma"), kGammaMin, kGammaMax);
    }
    if (parser.isSet(m_contrast)) {
        method.tone.contrast =
            integerIn(parser.value(m_contrast), QStringLiteral("contrast"), kContrastMin, kContrastMax);
    }
    // Always assigned, so invert is false when the switch is absent.
    method.tone.invert = parser.isSet(m_invert);
    return method;
}

GamePairArgument::GamePairArgument()
    : m_game(QStringLiteral("game"), QString(), QStringLiteral("GAME"), utf8(kAutomaticGame)) {
    QStringList names;
    for (const GameName& game : kGameNames) {
        names
            << cliText(texts::kGameName).arg(utf8(game.name), QString::fromStdString(translated(gameName(game.pair))));
    }
    m_game.setDescription(
        cliText(texts::kGameOption).arg(names.join(cliText(texts::kListSeparator)), utf8(kAutomaticGame)));
}

void GamePairArgument::addTo(QCommandLineParser& parser) const { parser.addOption(m_game); }

std::optional<GamePair> GamePairArgument::read(const QCommandLineParser& parser) const {
    const QString value = parser.value(m_game);
    if (value == utf8(kAutomaticGame)) return std::nullopt;
    for (const GameName& game : kGameNames) {
        if (value == utf8(game.name)) return game.pair;
    }
    QStringList names;
    for (const GameName& game : kGameNames) names << utf8(game.name);
    // An unknown or empty value throws and names every accepted choice.
    refuse(cliText(texts::kNotAGame).arg(names.join(cliText(texts::kListSeparator)), utf8(kAutomaticGame), value));
}

const char* GamePairArgument::nameOf(GamePair pair) {
    for (const GameName& game : kGameNames) {
        if (game.pair == pair) return game.name;
    }
    // A pair not in kGameNames gives "auto".
    return kAutomaticGame;
}

}  // namespace varnel::cli
