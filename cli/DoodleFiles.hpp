#pragma once

#include <QCommandLineOption>
#include <filesystem>
#include <string>

#include "CommandLine.hpp"
#include "convert/ConversionRule.hpp"
#include "doodle/Doodle.hpp"

namespace varnel {
class FileStream;
class Picture;
}  // namespace varnel

namespace varnel::cli {

// -o: where a command stores the doodle: a BMP file, or a PNG file for a
// name ending in ".png".
QCommandLineOption outputOption();

// The file -o names. Raises UsageError for a name that ends in the extension
// of a picture format Varnel does not write, such as ".jpg".
std::filesystem::path outputPath(const CommandLine& line, const QCommandLineOption& output);

// Loads a picture as the window's import does. False, with the window's
// message, when it cannot be loaded.
bool loadPicture(const std::filesystem::path& path, Picture& picture);

// Loads a picture and converts it as the window's import does. False, with
// the window's message, when it cannot be loaded.
bool convertPicture(const std::filesystem::path& path, const PictureConversion& conversion, Doodle& doodle);

// A doodle picture is read pixel for pixel, a pixel whose R + G + B is below
// 384 ink: the conversion rule at scale 1 and no offset, with both thresholds
// at 384 so that no checkerboard band lies between them.
inline constexpr ConversionOptions kDoodlePixels{384, 384, 0, 0, 1.0f};

// "192 × 64"
std::string sizeText(int width, int height);

// Reads a doodle picture, 192 x 64 pixels, as write --doodle does. False,
// with the message printed, when it cannot be loaded or has another size.
bool loadDoodlePicture(const std::filesystem::path& path, Doodle& doodle);
// The same for a picture already loaded from path.
bool doodleOfPicture(const Picture& picture, const std::filesystem::path& path, Doodle& doodle);

// Stores the doodle as the window's export does: the same BMP, or PNG for a
// name ending in ".png", replacing a file there only once the new one is
// complete. Returns the exit status; a
// failure is told with its reason.
int storeDoodle(const Doodle& doodle, const std::filesystem::path& path);

// Whether two paths name one file, through links or hard links too. A
// command that would write over one of its own inputs refuses before it
// opens anything; refuseOutputOverInput tells the user so.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);
int refuseOutputOverInput(const std::filesystem::path& output);

// Why a file is a save of neither pair, one line a pair, on standard error.
void explainNotASave(FileStream& file);

}  // namespace varnel::cli
