#include "platform/desktop/x11_screen.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>
#include <gdk/gdkx.h>
#include <unistd.h>

#include <algorithm>

#include "platform/desktop/x11_properties.h"
#include "platform/desktop_helpers/device_pixels.h"

namespace divozar::desktop {

namespace {

TRect ToRect(const GdkRectangle& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// GDK gives the monitors in logical pixels.
std::vector<TRect> MonitorRects() {
  GdkDisplay* display = gdk_display_get_default();
  std::vector<TRect> monitors;
  const int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    GdkRectangle geometry;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &geometry);
    monitors.push_back(ToRect(geometry));
  }
  return monitors;
}

// One round trip, without the server grab of a window look-up.
bool AButtonIsHeld(GdkDevice* pointer) {
  GdkModifierType state = static_cast<GdkModifierType>(0);
  gdk_device_get_state(pointer, gdk_get_default_root_window(), nullptr, &state);
  return (state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK)) != 0;
}

}  // namespace

int X11Screen::PrimaryWidth() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return RootRect().Width();
  GdkRectangle geometry;
  gdk_monitor_get_geometry(monitor, &geometry);
  return geometry.width;
}

TRect X11Screen::DesktopRect() {
  const std::vector<TRect> monitors = MonitorRects();
  if (monitors.empty()) return RootRect();
  TRect desktop = monitors.front();
  for (const TRect& monitor : monitors) {
    desktop.left = std::min(desktop.left, monitor.left);
    desktop.top = std::min(desktop.top, monitor.top);
    desktop.right = std::max(desktop.right, monitor.right);
    desktop.bottom = std::max(desktop.bottom, monitor.bottom);
  }
  return desktop;
}

int X11Screen::Scale() const { return UsableWindowScale(gdk_window_get_scale_factor(gdk_get_default_root_window())); }

TRect X11Screen::RootRect() const { return ToLogicalPixels({0, 0, RootWidth(), RootHeight()}, Scale()); }

int X11Screen::RootWidth() const {
  Display* display = DefaultXDisplay();
  return DisplayWidth(display, DefaultScreen(display));
}

int X11Screen::RootHeight() const {
  Display* display = DefaultXDisplay();
  return DisplayHeight(display, DefaultScreen(display));
}

std::vector<TRect> X11Screen::DeviceMonitors() const {
  Display* display = DefaultXDisplay();
  std::vector<TRect> monitors;
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (XRRQueryExtension(display, &event_base, &error_base) && XRRQueryVersion(display, &major, &minor) &&
      (major > 1 || (major == 1 && minor >= 5))) {
    int count = 0;
    if (XRRMonitorInfo* found = XRRGetMonitors(display, DefaultRootWindow(display), True, &count)) {
      for (int i = 0; i < count; ++i)
        monitors.push_back({found[i].x, found[i].y, found[i].x + found[i].width, found[i].y + found[i].height});
      XRRFreeMonitors(found);
    }
  }
  if (monitors.empty()) {
    for (const TRect& monitor : MonitorRects())
      monitors.push_back(MonitorToDevicePixels(monitor, RootWidth(), RootHeight(), Scale()));
  }
  return monitors;
}

std::vector<StrutPartial> X11Screen::OtherStruts() const {
  Display* display = DefaultXDisplay();
  const Window root = DefaultRootWindow(display);
  const Atom pid_atom = InternAtom(display, "_NET_WM_PID");
  const Atom partial_atom = InternAtom(display, "_NET_WM_STRUT_PARTIAL");
  const Atom strut_atom = InternAtom(display, "_NET_WM_STRUT");
  std::vector<StrutPartial> struts;
  const auto clients = ReadLongProperty(display, root, InternAtom(display, "_NET_CLIENT_LIST"), XA_WINDOW);
  if (!clients) return struts;
  const long own_pid = getpid();
  for (long client : *clients) {
    const Window window = static_cast<Window>(client);
    const auto pid = ReadLongProperty(display, window, pid_atom, XA_CARDINAL);
    if (pid && !pid->empty() && (*pid)[0] == own_pid) continue;
    auto values = ReadLongProperty(display, window, partial_atom, XA_CARDINAL);
    if (!values) values = ReadLongProperty(display, window, strut_atom, XA_CARDINAL);
    if (!values) continue;
    if (auto strut = StrutFromValues(*values, RootWidth(), RootHeight())) struts.push_back(*strut);
  }
  return struts;
}

TRect X11Screen::DeviceWorkAreaFor(const TRect& window) {
  const std::vector<TRect> monitors = MonitorRects();
  const int index = MonitorIndexFor(monitors, window);
  const TRect monitor = index >= 0 ? MonitorToDevicePixels(monitors[index], RootWidth(), RootHeight(), Scale())
                                   : TRect{0, 0, RootWidth(), RootHeight()};
  return MonitorWorkArea(monitor, OtherStruts(), RootWidth(), RootHeight());
}

// The struts count device pixels: the work area is found in those.
TRect X11Screen::WorkAreaFor(const TRect& window) { return ToLogicalPixels(DeviceWorkAreaFor(window), Scale()); }

std::optional<TPoint> X11Screen::GetCursorPos() {
  Display* display = DefaultXDisplay();
  Window root_return = None, child_return = None;
  int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root_return, &child_return, &root_x, &root_y, &window_x,
                     &window_y, &mask))
    return std::nullopt;  // the pointer is on another screen
  return TPoint{root_x, root_y};
}

std::optional<divozar::Screen::PointerOver> X11Screen::WindowUnderPointer() {
  GdkDisplay* display = gdk_display_get_default();
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  if (pointer == nullptr) return std::nullopt;
  // GDK follows the pointer's crossings into and out of this program's
  // windows: outside all of them, asking the server would cost a grab and
  // three round trips every second for the same answer. While a button is
  // held GDK knows only the window that took the press, so then the server
  // is asked all the same: a press on one button and a drag onto the next
  // must find the next one under the pointer, not nothing.
  if (gdk_device_get_last_event_window(pointer) == nullptr && !AButtonIsHeld(pointer)) return std::nullopt;
  // GDK knows only this program's windows: over another program's there is none.
  GdkWindow* under = gdk_device_get_window_at_position(pointer, nullptr, nullptr);
  if (under == nullptr) return std::nullopt;
  GdkWindow* toplevel = gdk_window_get_toplevel(under);
  if (toplevel == nullptr || !GDK_IS_X11_WINDOW(toplevel)) return std::nullopt;
  int x = 0, y = 0;
  gdk_window_get_device_position(toplevel, pointer, &x, &y, nullptr);
  return PointerOver{GDK_WINDOW_XID(toplevel), {x, y}};
}

}  // namespace divozar::desktop
