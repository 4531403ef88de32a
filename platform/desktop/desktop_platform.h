#pragma once
// The real platform: GTK 3, WebKitGTK and X11 through GDK. Only the factory
// shows here, so the program's start sees none of the toolkits.
#include <memory>

#include "platform/system/platform.h"

namespace divozar {

// Opens the display (X11 only) and builds the platform; nothing when no
// display can be opened.
std::unique_ptr<Platform> MakeDesktopPlatform();

}  // namespace divozar
