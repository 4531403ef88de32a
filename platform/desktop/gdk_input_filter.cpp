/*
 * While a mouse hook is set, this installs the single GDK event handler. Each button event is
 * described to the hook by its button, its action and whether it lands in a web view, and it is
 * dropped when the hook returns Discard. Every other event goes on to gtk_main_do_event, and
 * unhooking restores GTK's plain dispatch.
 */
#include "platform/desktop/gdk_input_filter.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace divozar::desktop {

namespace {

// Any button number other than primary, middle and secondary maps to Other.
TMouseButton ButtonOf(guint button) {
  switch (button) {
    case GDK_BUTTON_PRIMARY:
      return TMouseButton::Left;
    case GDK_BUTTON_MIDDLE:
      return TMouseButton::Middle;
    case GDK_BUTTON_SECONDARY:
      return TMouseButton::Right;
    default:
      return TMouseButton::Other;
  }
}

// A web view's page area, or anything inside a web view, is a pane's
// document; that covers the windows a pane hosts for pages too.
TWindowKind KindOf(GdkWindow* window) {
  // Walks up from the widget that owns the GDK window through its parents; a window with no widget
  // owner counts as Other.
  gpointer owner = nullptr;
  if (window != nullptr) gdk_window_get_user_data(window, &owner);
  for (GtkWidget* widget = GTK_IS_WIDGET(owner) ? GTK_WIDGET(owner) : nullptr; widget != nullptr;
       widget = gtk_widget_get_parent(widget)) {
    if (WEBKIT_IS_WEB_VIEW(widget)) return TWindowKind::PaneDocument;
  }
  return TWindowKind::Other;
}

}  // namespace

GdkInputFilter::~GdkInputFilter() {
  if (installed_ != 0) UnhookMouseHook(installed_);
}

HHOOK GdkInputFilter::SetMouseHook(TMouseHookProc proc) {
  // A second hook while one is installed, or an empty proc, gets 0, a value no real hook takes
  // because ids start at 1.
  if (installed_ != 0 || !proc) return 0;
  proc_ = std::move(proc);
  installed_ = next_++;
  gdk_event_handler_set(OnEvent, this, nullptr);
  return installed_;
}

void GdkInputFilter::UnhookMouseHook(HHOOK hook) {
  if (hook == 0 || hook != installed_) return;
  // GTK's own handler, as gtk_init installed it.
  gdk_event_handler_set(PassToGtk, nullptr, nullptr);
  proc_ = nullptr;
  installed_ = 0;
}

void GdkInputFilter::PassToGtk(GdkEvent* event, gpointer) { gtk_main_do_event(event); }

void GdkInputFilter::OnEvent(GdkEvent* event, gpointer self) {
  auto* filter = static_cast<GdkInputFilter*>(self);
  const GdkEventType type = gdk_event_get_event_type(event);
  const bool button_event =
      type == GDK_BUTTON_PRESS || type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS || type == GDK_BUTTON_RELEASE;
  if (button_event && filter->proc_) {
    TMouseHookEvent hook_event;
    hook_event.button = ButtonOf(event->button.button);
    // A triple press is reported as a plain Press.
    hook_event.action = type == GDK_BUTTON_RELEASE  ? TMouseAction::Release
                        : type == GDK_2BUTTON_PRESS ? TMouseAction::DoubleClick
                                                    : TMouseAction::Press;
    hook_event.target = KindOf(event->button.window);
    if (filter->proc_(hook_event) == THookResult::Discard) return;
  }
  gtk_main_do_event(event);
}

}  // namespace divozar::desktop
