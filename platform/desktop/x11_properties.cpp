/*
 * Runs Xlib property calls on GDK's X display inside GDK error traps, so an X error from a request
 * is caught here rather than reported by GDK. A read returns values only when the property's type
 * matches and its format is 32; writes and deletions are flushed at once, and their errors are
 * dropped.
 */
#include "platform/desktop/x11_properties.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>

namespace divozar::desktop {

Display* DefaultXDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

Atom InternAtom(Display* display, const char* name) { return XInternAtom(display, name, False); }

std::optional<std::vector<long>> ReadLongProperty(Display* display, Window window, Atom property, Atom type) {
  // A window may vanish between listing and reading: trap the X error.
  GdkDisplay* gdk_display = gdk_x11_lookup_xdisplay(display);
  gdk_x11_display_error_trap_push(gdk_display);
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long count = 0;
  unsigned long bytes_after = 0;
  unsigned char* data = nullptr;
  // Offset and length count 32-bit units, so at most 4096 items are read; any rest is left out,
  // and bytes_after tells how much.
  const int status = XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual_type, &actual_format,
                                        &count, &bytes_after, &data);
  // The error code of a request made under the trap, or 0 when there was none.
  const int error = gdk_x11_display_error_trap_pop(gdk_display);
  std::optional<std::vector<long>> values;
  // A missing property comes back with actual_type None and, like one of another type or format,
  // gives nothing.
  if (status == Success && error == 0 && actual_type == type && actual_format == 32 && data != nullptr) {
    // Xlib hands 32-bit items back as longs.
    const long* items = reinterpret_cast<const long*>(data);
    values.emplace(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

void WriteCardinalProperty(Display* display, Window window, Atom property, const long* values, int count) {
  GdkDisplay* gdk_display = gdk_x11_lookup_xdisplay(display);
  gdk_x11_display_error_trap_push(gdk_display);
  XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(values), count);
  // Flushed, so the request goes to the server now rather than with a later one.
  XFlush(display);
  gdk_x11_display_error_trap_pop_ignored(gdk_display);
}

void DeleteProperty(Display* display, Window window, Atom property) {
  GdkDisplay* gdk_display = gdk_x11_lookup_xdisplay(display);
  gdk_x11_display_error_trap_push(gdk_display);
  XDeleteProperty(display, window, property);
  XFlush(display);
  gdk_x11_display_error_trap_pop_ignored(gdk_display);
}

}  // namespace divozar::desktop
