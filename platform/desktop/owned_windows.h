#pragma once
// Windows that belong to another window of the program, as the information
// dialog and the message boxes belong to the bar: found by their handle, made
// dialogs of their owner, and brought forward when the locked owner is clicked.
#include <gtk/gtk.h>

#include "platform/system/shell.h"

namespace divozar::desktop {

// The program's top-level window with the X11 id `handle`, or nullptr.
GtkWindow* WindowOfHandle(THandle handle);

// Makes `window` a dialog of `owner`: the window manager keeps it above its
// owner. Called before the window is first shown.
void MakeDialogOf(GtkWindow* window, GtkWindow* owner);

// Keeps `window` above other windows (topmost).
void KeepAbove(GtkWindow* window);

// Called before `window` shows: a window that belongs to a topmost one is
// topmost too, as it was on the system the bar first ran on. (Window managers
// such as openbox do not lift a dialog of a dock window into the dock's layer,
// so without this another window could cover the dialog for good.)
void FollowOwnerAbove(GtkWindow* window);

// The window that keeps `owner` from taking input, or nullptr: the modal
// window that holds the toolkit's grab (a message box), else, while `owner`
// itself is insensitive (a modal form is open), the shown window that belongs
// to it.
GtkWindow* WindowLocking(GtkWindow* owner);

// While it lives, a button pressed on the window while it is locked raises
// and focuses the window that locks it, as a click on a disabled owner does.
class LockedClickWatch {
 public:
  // `window` must be realized.
  explicit LockedClickWatch(GtkWindow* window);
  ~LockedClickWatch();
  LockedClickWatch(const LockedClickWatch&) = delete;
  LockedClickWatch& operator=(const LockedClickWatch&) = delete;

 private:
  // The raw X event: an insensitive window or a grab elsewhere keeps GTK's
  // own button signals from ever running.
  static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent* event, gpointer self);
  GtkWindow* window_;
  GdkWindow* gdk_window_;
  int input_extension_;  // the X Input extension's major opcode, -1 without it
};

}  // namespace divozar::desktop
