#pragma once
// The real platform: GTK 3, WebKitGTK and X11 through GDK.
#include <memory>

#include "platform/desktop/desktop_toolkit.h"
#include "platform/desktop/gdk_input_filter.h"
#include "platform/desktop/glib_event_loop.h"
#include "platform/desktop/gtk_message_boxes.h"
#include "platform/desktop/gtk_tray.h"
#include "platform/desktop/x11_screen.h"
#include "platform/desktop/x11_toolbars.h"
#include "platform/desktop/xdg_shell.h"
#include "platform/standins/disk_libraries.h"
#include "platform/system/platform.h"

namespace divozar::desktop {

// The engine's switch for its memory monitors (see MakeDesktopPlatform).
inline constexpr const char* kNoMemoryMonitor = "WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR";

class DesktopPlatform : public Platform {
 public:
  // `own_variable`: see XdgShell.
  explicit DesktopPlatform(const char* own_variable);
  ~DesktopPlatform() override;

  EventLoop& Loop() override { return loop_; }
  Toolkit& Widgets() override { return toolkit_; }
  MessageBoxes& Boxes() override { return boxes_; }
  Shell& ShellService() override { return shell_; }
  DesktopToolbars& Toolbars() override { return toolbars_; }
  Screen& Screens() override { return screen_; }
  Libraries& Loader() override { return libraries_; }
  InputFilter& Input() override { return input_; }
  TrayService& Tray() override { return tray_; }
  std::string ExeName() override;
  std::string RegistryFile() override;
  std::optional<std::string> RuntimeFolder() override;

 private:
  GlibEventLoop loop_;
  GtkMessageBoxes boxes_{loop_};
  X11Screen screen_;
  X11Toolbars toolbars_{screen_};
  XdgShell shell_;
  GtkTray tray_;
  DesktopToolkit toolkit_;
  DiskLibraries libraries_;
  GdkInputFilter input_;
  // SIGTERM and SIGINT end the loop as the close command does.
  unsigned signal_sources_[2] = {0, 0};
};

}  // namespace divozar::desktop

namespace divozar {

// Opens the display (X11 only) and builds the platform; nothing when no
// display can be opened.
std::unique_ptr<Platform> MakeDesktopPlatform();

}  // namespace divozar
