#pragma once

#include <QCommandLineOption>
#include <filesystem>

#include "doodle/Doodle.hpp"

namespace varnel {
class Picture;
}

namespace varnel::cli {

// -o: where a command stores the doodle as a BMP file.
QCommandLineOption OutputOption();

// Loads a picture as the window's import does. False, with the window's
// message, when it cannot be loaded.
bool LoadPicture(const std::filesystem::path& path, Picture& picture);

// Stores the doodle as the window's export does: the same BMP, replacing a
// file there only once the new one is complete. Returns the exit status.
int StoreDoodle(const Doodle& doodle, const std::filesystem::path& path);

}  // namespace varnel::cli
