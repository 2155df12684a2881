#include "PictureOpening.hpp"

#include "Picture.hpp"
#include "Translations.hpp"
#include "WindowTexts.hpp"
#include "texts/UserTexts.hpp"

namespace varnel {

std::vector<FileFilter> pictureFileFilters() {
    return {{windowText(windowTexts::kPictureFiles),
             {QStringLiteral("*.bmp"), QStringLiteral("*.png"), QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
              QStringLiteral("*.jpeg")}},
            {windowText(windowTexts::kTiffWebpFiles),
             {QStringLiteral("*.tif"), QStringLiteral("*.tiff"), QStringLiteral("*.webp")}}};
}

QString pictureRefusedText(const Picture& picture) {
    const std::string reason = pictureRefusalText(picture);
    return reason.empty() ? userText(kCannotOpenPicture)
                          : userText(kCannotOpenPicture) + QLatin1Char('\n') + QString::fromStdString(reason);
}

bool loadPictureFile(Prompts& prompts, const std::filesystem::path& path, const FileOpener& openFile,
                     Picture& picture) {
    bool loaded = false;
    const bool finished = prompts.waitForWork(userText(kOpeningPicture), Cancel::Allowed, [&](std::stop_token stop) {
        loaded = picture.load(path, stop, openFile);
    });
    if (!finished) return false;
    if (!loaded) prompts.showMessage(pictureRefusedText(picture), QString(), MessageIcon::None);
    return loaded;
}

}  // namespace varnel
