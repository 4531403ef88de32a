/*
 * Watches the X events of a form's window for client messages of the WM_COPYDATA type and hands
 * their first 32-bit word to the form. The filter holds a reference to the window and stays
 * registered from construction until destruction.
 */
#include "platform/desktop/copydata_filter.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cstdint>

#include "platform/desktop/glib_event_loop.h"

namespace divozar::desktop {

CopyDataFilter::CopyDataFilter(TForm& form, GdkWindow* window)
    : form_(form),
      window_(GDK_WINDOW(g_object_ref(window))),
      message_type_(gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(window), "WM_COPYDATA")) {
  gdk_window_add_filter(window_, Filter, this);
}

CopyDataFilter::~CopyDataFilter() {
  gdk_window_remove_filter(window_, Filter, this);
  g_object_unref(window_);
}

GdkFilterReturn CopyDataFilter::Filter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  auto* filter = static_cast<CopyDataFilter*>(self);
  const auto* event = static_cast<const XEvent*>(xevent);
  // Other events pass on to GDK untouched.
  if (event->type != ClientMessage || event->xclient.message_type != filter->message_type_) return GDK_FILTER_CONTINUE;
  // Only the 32-bit form carries an identifier; anything else is malformed
  // and dropped here.
  if (event->xclient.format == 32) {
    TWMCopyData message;
    message.has_data = true;
    message.dwData = static_cast<std::uint32_t>(event->xclient.data.l[0]);
    RunShielded("WM_COPYDATA", [&] { filter->form_.DeliverCopyData(message); });
  }
  // A message of this type is consumed even when malformed, so GDK never handles it.
  return GDK_FILTER_REMOVE;
}

}  // namespace divozar::desktop
