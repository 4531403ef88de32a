/*
 * Answers the desktop-toolbar messages for a bar window on an X11 desktop. A new bar becomes a
 * sticky dock window. A position query is fitted into the work area of the monitor it lies on, and
 * setting a position also writes the fitted strip as struts on the window; removing the bar
 * deletes those struts. Fit works in logical pixels through the X11Screen, while Reserve converts
 * to the device pixels the window manager reads.
 */
#include "platform/desktop/x11_toolbars.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "platform/desktop/x11_properties.h"
#include "platform/desktop_helpers/device_pixels.h"
#include "platform/desktop_helpers/struts.h"

namespace divozar::desktop {

unsigned X11Toolbars::AppBarMessage(TAppBarMessage message, APPBARDATA& data) {
  // A zero window handle is answered with 0 for every message, as is any message not listed below.
  if (data.hWnd == 0) return 0;
  switch (message) {
    case TAppBarMessage::ABM_NEW:
      // Register answers 0 when the window manager lacks partial struts or the handle is not a GDK
      // window of this display.
      return Register(data);
    case TAppBarMessage::ABM_QUERYPOS:
      Fit(data);
      return 1;
    case TAppBarMessage::ABM_SETPOS:
      Fit(data);
      // Fitting comes first so that the strut covers the rectangle handed back in data.rc, not the
      // one that was asked for.
      Reserve(data);
      return 1;
    case TAppBarMessage::ABM_REMOVE:
      Release(data);
      return 1;
  }
  return 0;
}

unsigned X11Toolbars::Register(const APPBARDATA& data) {
  // Only a window manager that honours partial struts keeps the strip free.
  GdkScreen* screen = gdk_screen_get_default();
  if (!gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STRUT_PARTIAL"))) return 0;
  GdkWindow* window = gdk_x11_window_lookup_for_display(gdk_display_get_default(), data.hWnd);
  if (window == nullptr) return 0;
  gpointer owner = nullptr;
  gdk_window_get_user_data(window, &owner);
  // A toolbar belongs to every workspace, and its strip is kept free on each.
  if (owner != nullptr && GTK_IS_WINDOW(owner)) {
    GtkWindow* gtk_window = GTK_WINDOW(owner);
    if (gtk_window_get_type_hint(gtk_window) != GDK_WINDOW_TYPE_HINT_DOCK)
      gtk_window_set_type_hint(gtk_window, GDK_WINDOW_TYPE_HINT_DOCK);
    gtk_window_stick(gtk_window);
  } else {
    gdk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DOCK);
    gdk_window_stick(window);
  }
  return 1;
}

// The bar asks in logical pixels, as its window is placed and sized.
void X11Toolbars::Fit(APPBARDATA& data) { data.rc = FitToolbarRect(data.rc, data.uEdge, screen_.WorkAreaFor(data.rc)); }

void X11Toolbars::Reserve(const APPBARDATA& data) {
  Display* display = DefaultXDisplay();
  // The window manager reads struts in device pixels.
  const TRect strip = ToDevicePixelsWithin(data.rc, screen_.DeviceWorkAreaFor(data.rc), screen_.Scale());
  // The strut is built against the X server's own monitors, including those GDK leaves out, and
  // against the root height.
  const StrutPartial strut = ToolbarStrut(strip, data.uEdge, screen_.RootHeight(), screen_.DeviceMonitors());
  const auto partial = strut.Values();
  const auto whole = strut.EdgeValues();
  // Both the partial strut and the whole-edge form are written, so a window manager that reads
  // only _NET_WM_STRUT still keeps the edge reserved.
  WriteCardinalProperty(display, data.hWnd, InternAtom(display, "_NET_WM_STRUT_PARTIAL"), partial.data(),
                        static_cast<int>(partial.size()));
  WriteCardinalProperty(display, data.hWnd, InternAtom(display, "_NET_WM_STRUT"), whole.data(),
                        static_cast<int>(whole.size()));
}

void X11Toolbars::Release(const APPBARDATA& data) {
  Display* display = DefaultXDisplay();
  // Deleting both properties gives the strip back; the dock hint and stickiness that Register set
  // stay on the window.
  DeleteProperty(display, data.hWnd, InternAtom(display, "_NET_WM_STRUT_PARTIAL"));
  DeleteProperty(display, data.hWnd, InternAtom(display, "_NET_WM_STRUT"));
}

}  // namespace divozar::desktop
