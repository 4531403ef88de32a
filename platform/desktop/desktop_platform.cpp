#include "platform/desktop/desktop_platform.h"

#include <X11/Xlib.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <vector>

#include "platform/desktop/desktop_toolkit.h"
#include "platform/desktop/gdk_input_filter.h"
#include "platform/desktop/glib_event_loop.h"
#include "platform/desktop/gtk_message_boxes.h"
#include "platform/desktop/gtk_tray.h"
#include "platform/desktop/x11_screen.h"
#include "platform/desktop/x11_toolbars.h"
#include "platform/desktop/xdg_shell.h"
#include "platform/desktop_helpers/font_aliases.h"
#include "platform/standins/disk_libraries.h"
#include "platform/standins/instance_mutex.h"

namespace divozar::desktop {

// The engine's switch for its memory monitors (see MakeDesktopPlatform).
constexpr const char* kNoMemoryMonitor = "WEBKIT_DISABLE_MEMORY_PRESSURE_MONITOR";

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

namespace {

gboolean OnTerminationSignal(gpointer loop) {
  static_cast<EventLoop*>(loop)->RequestQuit();
  return G_SOURCE_CONTINUE;
}

// The X server is gone (shut down, crashed, connection cut): nothing of the
// toolkit can run on, so the bar says so and ends at once. The settings file
// is only ever replaced whole and the lock goes with the process, so neither
// is left half done.
int OnDisplayLost(Display* display) {
  std::fprintf(stderr, "divozar: lost the connection to the X display %s; the bar ends\n",
               display != nullptr ? DisplayString(display) : "");
  std::fflush(stderr);
  _exit(1);
}

}  // namespace

DesktopPlatform::DesktopPlatform(const char* own_variable) : shell_(own_variable) {
  signal_sources_[0] = g_unix_signal_add(SIGTERM, OnTerminationSignal, &loop_);
  signal_sources_[1] = g_unix_signal_add(SIGINT, OnTerminationSignal, &loop_);
}

DesktopPlatform::~DesktopPlatform() {
  for (unsigned source : signal_sources_) {
    if (source != 0) g_source_remove(source);
  }
}

std::string DesktopPlatform::ExeName() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "";
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string DesktopPlatform::RegistryFile() {
  gchar* path = g_build_filename(g_get_user_config_dir(), "zantrel-divozar", "user.reg", nullptr);
  std::string file = path;
  g_free(path);
  return file;
}

std::optional<std::string> DesktopPlatform::RuntimeFolder() {
  return UserRuntimeFolder(g_getenv("XDG_RUNTIME_DIR"), g_get_user_cache_dir(), g_get_host_name());
}

}  // namespace divozar::desktop

namespace divozar {

std::unique_ptr<Platform> MakeDesktopPlatform() {
  // Struts, dock windows and the activity message are X11 matters.
  gdk_set_allowed_backends("x11");
  // The engine's memory monitors read memory figures and whole memory maps
  // every second or so; the bar's own watch limits the web processes instead
  // (see BrowserEngine). Set before any thread exists, and kept from the
  // programs the bar opens (XdgShell).
  const bool own_variable = g_getenv(desktop::kNoMemoryMonitor) == nullptr;
  if (own_variable) g_setenv(desktop::kNoMemoryMonitor, "1", FALSE);
  // Before GTK's first text, so every label is laid out with the stand-ins.
  AddFontAliases();
  // Screen readers name the program by this. Windows without a title of
  // their own (the tray menu's) keep the name they had.
  g_set_prgname("Divozar");
  g_set_application_name("divozar");
  // The program reads no command line, so GTK is given none either.
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  // Replaces the toolkit's own handler, which ends without a word.
  XSetIOErrorHandler(desktop::OnDisplayLost);
  return std::make_unique<desktop::DesktopPlatform>(own_variable ? desktop::kNoMemoryMonitor : nullptr);
}

}  // namespace divozar
