#pragma once

#include <QIcon>

namespace varnel {

// The window and taskbar icon at every size the desktop may ask for, each
// size decoded only when it is asked for: start-up does not wait for the
// seven pictures, and a desktop that asks for one or two decodes only those.
QIcon applicationIcon();

}  // namespace varnel
