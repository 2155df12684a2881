#include "DoodleFiles.hpp"

#include "Console.hpp"
#include "Picture.hpp"
#include "export/BitmapFile.hpp"
#include "QtPath.hpp"
#include "texts/UserTexts.hpp"

namespace varnel::cli {

QCommandLineOption OutputOption() {
    return {{QStringLiteral("o"), QStringLiteral("output")},
            QStringLiteral("输出的 BMP 图片（192 × 64，24 位）；已有的文件在新文件写完后才被替换。"),
            QStringLiteral("OUT.bmp")};
}

bool LoadPicture(const std::filesystem::path& path, Picture& picture) {
    if (picture.load(QStringFromPath(path))) return true;
    Fail(kCannotOpenPicture, path);
    return false;
}

int StoreDoodle(const Doodle& doodle, const std::filesystem::path& path) {
    return WriteBitmapFile(DoodleBitmap(doodle), path) ? Succeed(kExportDone, path) : Fail(kExportFailed, path);
}

}  // namespace varnel::cli
