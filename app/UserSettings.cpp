#include "UserSettings.hpp"

#include "ApplicationNames.hpp"
#include "QtPath.hpp"

namespace varnel {

std::unique_ptr<QSettings> userSettings() {
    const QString name = QString::fromLatin1(kApplicationName);
    return std::make_unique<QSettings>(QSettings::defaultFormat(), QSettings::UserScope, name, name);
}

}  // namespace varnel
