#pragma once

#include <QSettings>
#include <memory>

namespace varnel {

// Varnel's own settings (organisation and application "Varnel"), named here
// rather than by the application's organisation, which would also move the
// data folder where the backups of saves live.
std::unique_ptr<QSettings> userSettings();

}  // namespace varnel
