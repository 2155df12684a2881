#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "convert/ConversionMethod.hpp"
#include "convert/ConversionRule.hpp"
#include "save/SaveLayout.hpp"

namespace varnel::cli {

// The name the user runs varnel-cli by, for its usage texts: the program's
// own file name, whatever name Qt knows it by.
QString programName();

// A command line that cannot be carried out as written. The message is
// UTF-8; main() prints it with a pointer to the command's help.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One command's arguments, read with Qt's parser so that its own texts, such
// as an unknown option, are in the language of the rest.
class CommandLine {
public:
    // synopsis follows the program's name in the help, e.g. "read SAVE -o OUT.bmp".
    CommandLine(const QString& synopsis, const QString& description);

    QCommandLineParser& parser() { return m_parser; }
    const QCommandLineParser& parser() const { return m_parser; }
    // A file the command needs, given without an option, in order.
    void addPositional(const QString& name, const QString& description);
    // An option the user may give many times; every other option, given
    // twice, would leave one of its values unused.
    void allowRepeated(const QCommandLineOption& option);

    // Parses the command's arguments, its own name first. Returns false when
    // the user asked for help, which is printed by then. Raises UsageError
    // for what the parser refuses, for a missing or extra positional
    // argument and for an option given twice that may be given once.
    bool parse(const QStringList& arguments);

    std::filesystem::path positional(qsizetype index) const;
    // The path given with an option that the command cannot do without.
    std::filesystem::path requiredPath(const QCommandLineOption& option) const;
    std::optional<std::filesystem::path> optionalPath(const QCommandLineOption& option) const;

private:
    QString helpText() const;
    void refuseRepeatedOptions() const;

    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QString m_synopsis;
    QStringList m_positionalNames;
    QStringList m_repeatable;
};

// How a picture is to be converted: the options, or, with fit, the options'
// thresholds and the scale and offsets at which the whole picture fits the
// doodle, centred, which only the picture's size decides; and the method,
// its sampling and tone.
struct PictureConversion {
    ConversionOptions options;
    bool fit = false;
    MethodOptions method;
};

// The options of the conversion: the two brightness thresholds, the zoom as
// the options dialog's slider position or as a scale, and the offset; or
// instead of zoom and offset, the fit of the whole picture. Then the method,
// the sampling, gamma, contrast and invert of the options dialog's lower
// section.
class ConversionOptionsArguments {
public:
    ConversionOptionsArguments();

    void addTo(QCommandLineParser& parser) const;
    bool anyIsSet(const QCommandLineParser& parser) const;
    // The options dialog's initial options, changed where an option is given.
    // Raises UsageError for a value the dialog cannot produce.
    PictureConversion read(const QCommandLineParser& parser) const;
    // The methods that --method names, one a line, for a command's description.
    static QString methodsHelp();

private:
    MethodOptions readMethod(const QCommandLineParser& parser) const;

    QCommandLineOption m_low;
    QCommandLineOption m_high;
    QCommandLineOption m_zoom;
    QCommandLineOption m_scale;
    QCommandLineOption m_offset;
    QCommandLineOption m_fit;
    QCommandLineOption m_method;
    QCommandLineOption m_resample;
    QCommandLineOption m_gamma;
    QCommandLineOption m_contrast;
    QCommandLineOption m_invert;
};

// --game: a game pair, or nothing for "auto".
class GamePairArgument {
public:
    GamePairArgument();

    void addTo(QCommandLineParser& parser) const;
    std::optional<GamePair> read(const QCommandLineParser& parser) const;
    // How --game names the pair, e.g. "bw".
    static const char* nameOf(GamePair pair);

private:
    QCommandLineOption m_game;
};

}  // namespace varnel::cli
