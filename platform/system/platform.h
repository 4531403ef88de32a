#pragma once
// Everything the bar needs of the machine it runs on. The desktop platform
// (GTK, WebKitGTK, X11) and the headless one for tests both implement it.
#include <optional>
#include <string>

#include "platform/system/event_loop.h"
#include "platform/system/input_filter.h"
#include "platform/system/libraries.h"
#include "platform/system/message_boxes.h"
#include "platform/system/screen.h"
#include "platform/system/shell.h"
#include "platform/system/toolkit.h"
#include "platform/system/tray.h"

namespace divozar {

class Platform {
 public:
  virtual ~Platform() = default;
  virtual EventLoop& Loop() = 0;
  virtual Toolkit& Widgets() = 0;
  virtual MessageBoxes& Boxes() = 0;
  virtual Shell& ShellService() = 0;
  virtual DesktopToolbars& Toolbars() = 0;
  virtual Screen& Screens() = 0;
  // Libraries beside the executable, and the filter on the mouse buttons.
  virtual Libraries& Loader() = 0;
  virtual InputFilter& Input() = 0;
  virtual TrayService& Tray() = 0;
  // Full path of the running executable.
  virtual std::string ExeName() = 0;
  // The file that stands in for the current user's registry.
  virtual std::string RegistryFile() = 0;
  // The user's runtime folder for the instance lock, or nothing when none
  // can be had safely.
  virtual std::optional<std::string> RuntimeFolder() = 0;
};

}  // namespace divozar
