#pragma once

#include <QString>
#include <filesystem>
#include <vector>

#include "Prompts.hpp"
#include "platform/File.hpp"

namespace varnel {

class Picture;

// The picker's filters for the pictures Varnel reads: the formats of old
// first; TIFF and WebP, which are read as well, beside them.
std::vector<FileFilter> pictureFileFilters();

// "未能打开图片！", and on the next line why, where that can be told.
QString pictureRefusedText(const Picture& picture);

// Loads the picture file off the window's thread, the way every command
// opens one: "正在打开图片…" while it takes long, the user may cancel, and a
// refused picture is told in a message box. True when the picture was
// loaded; false when the user cancelled, as if the picker had been, or it
// was refused.
bool loadPictureFile(Prompts& prompts, const std::filesystem::path& path, const FileOpener& openFile, Picture& picture);

}  // namespace varnel
