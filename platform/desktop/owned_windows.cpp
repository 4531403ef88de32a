/*
 * Helps with windows owned by another program window. They are found from an X11 id, made dialogs
 * of their owner, and kept above it, and the window locking an owner is found. Keeping a window
 * above is recorded as object data, so a dialog of a kept-above owner follows it. LockedClickWatch
 * reads the owner's raw X events and presents the locking window with the press's own server time.
 */
#include "platform/desktop/owned_windows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>

#include <optional>

namespace divozar::desktop {

namespace {

// The time of a button press in a raw event: GDK takes the pointer through the
// X Input extension 2 where the server has it, else through core events.
std::optional<Time> PressTime(const XEvent& event, int input_extension) {
  // A core press carries its time directly. An XI2 press comes as a generic event cookie whose
  // data holds the device event, used only when that data is present.
  if (event.type == ButtonPress) return event.xbutton.time;
  if (event.type == GenericEvent && event.xcookie.extension == input_extension &&
      event.xcookie.evtype == XI_ButtonPress && event.xcookie.data != nullptr)
    return static_cast<const XIDeviceEvent*>(event.xcookie.data)->time;
  return std::nullopt;
}

constexpr const char* kKeptAbove = "divozar-kept-above";

int InputExtensionOf(GdkWindow* window) {
  int opcode = -1, first_event = 0, first_error = 0;
  // -1 when the server lacks the extension, so no generic event matches it in PressTime.
  if (!XQueryExtension(GDK_WINDOW_XDISPLAY(window), "XInputExtension", &opcode, &first_event, &first_error)) return -1;
  return opcode;
}

}  // namespace

GtkWindow* WindowOfHandle(THandle handle) {
  if (handle == 0) return nullptr;
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  GdkWindow* window = gdk_x11_window_lookup_for_display(display, handle);
  if (window == nullptr) return nullptr;
  gpointer owner = nullptr;
  // The id may name a child window. Its toplevel's user data is the widget that owns it, returned
  // only when that widget is a GtkWindow.
  gdk_window_get_user_data(gdk_window_get_toplevel(window), &owner);
  return GTK_IS_WINDOW(owner) ? GTK_WINDOW(owner) : nullptr;
}

void MakeDialogOf(GtkWindow* window, GtkWindow* owner) {
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_transient_for(window, owner);
}

void KeepAbove(GtkWindow* window) {
  // FollowOwnerAbove reads this flag on the owner of each new dialog.
  g_object_set_data(G_OBJECT(window), kKeptAbove, GINT_TO_POINTER(1));
  gtk_window_set_keep_above(window, TRUE);
}

void FollowOwnerAbove(GtkWindow* window) {
  GtkWindow* owner = gtk_window_get_transient_for(window);
  if (owner != nullptr && g_object_get_data(G_OBJECT(owner), kKeptAbove) != nullptr) KeepAbove(window);
}

GtkWindow* WindowLocking(GtkWindow* owner) {
  if (GtkWidget* grab = gtk_grab_get_current()) {
    // A modal window, not a menu that holds the grab for a moment.
    GtkWidget* top = gtk_widget_get_toplevel(grab);
    // No locking window is found if the owner itself, a hidden, non-modal or popup window holds
    // the grab. The search below is skipped whenever any grab is held.
    if (top == GTK_WIDGET(owner) || !GTK_IS_WINDOW(top) || !gtk_widget_get_visible(top) ||
        !gtk_window_get_modal(GTK_WINDOW(top)) || gtk_window_get_window_type(GTK_WINDOW(top)) != GTK_WINDOW_TOPLEVEL)
      return nullptr;
    return GTK_WINDOW(top);
  }
  // Without a grab, a sensitive owner is not locked.
  if (gtk_widget_is_sensitive(GTK_WIDGET(owner))) return nullptr;
  GtkWindow* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  // Stops at the first visible, sensitive window transient for the owner; with several, the
  // toolkit's list order picks one.
  for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    if (gtk_window_get_transient_for(window) == owner && gtk_widget_get_visible(GTK_WIDGET(window)) &&
        gtk_widget_is_sensitive(GTK_WIDGET(window)))
      found = window;
  }
  g_list_free(windows);
  return found;
}

LockedClickWatch::LockedClickWatch(GtkWindow* window)
    : window_(window),
      gdk_window_(GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(window))))),
      input_extension_(InputExtensionOf(gdk_window_)) {
  gdk_window_add_filter(gdk_window_, Filter, this);
}

LockedClickWatch::~LockedClickWatch() {
  gdk_window_remove_filter(gdk_window_, Filter, this);
  g_object_unref(gdk_window_);
}

GdkFilterReturn LockedClickWatch::Filter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  auto* watch = static_cast<LockedClickWatch*>(self);
  const std::optional<Time> time = PressTime(*static_cast<const XEvent*>(xevent), watch->input_extension_);
  // Every event, press or not, goes on to GDK unchanged; the filter only watches.
  if (!time) return GDK_FILTER_CONTINUE;
  // The press's own time tells the window manager that the user asks for it.
  if (GtkWindow* locking = WindowLocking(watch->window_))
    gtk_window_present_with_time(locking, static_cast<guint32>(*time));
  return GDK_FILTER_CONTINUE;
}

}  // namespace divozar::desktop
