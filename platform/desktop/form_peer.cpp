#include "platform/desktop/form_peer.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cstring>

#include "platform/desktop/glib_event_loop.h"
#include "platform/desktop/modal_mark.h"

namespace divozar::desktop {

TPoint ClientPoint(GtkWidget* toplevel, double x_root, double y_root) {
  int origin_x = 0, origin_y = 0;
  GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(toplevel));
  if (window != nullptr) gdk_window_get_origin(window, &origin_x, &origin_y);
  return {static_cast<int>(x_root) - origin_x, static_cast<int>(y_root) - origin_y};
}

namespace {

// The window manager's close button or shortcut does not end a form; the bar
// has its own close command.
gboolean KeepOpen(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

// Pointer movement only wakes the loop, whose idle step does the tracking.
gboolean WakeOnly(GtkWidget*, GdkEvent*, gpointer) { return FALSE; }

}  // namespace

bool HandLeftButton(TForm& form, GtkWidget* widget, const GdkEventButton* event) {
  if (event->button != 1) return false;
  // GDK reports the second press of a double click twice: as a press, then
  // as a double press, which the form takes as the same press marked. A
  // triple press follows a press already told.
  if (event->type != GDK_BUTTON_PRESS && event->type != GDK_2BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)
    return event->type == GDK_3BUTTON_PRESS;
  const TPoint client = ClientPoint(widget, event->x_root, event->y_root);
  RunShielded("button", [&] {
    if (event->type == GDK_BUTTON_RELEASE) {
      form.MouseUp(client);
    } else {
      form.MouseDown(client, event->type == GDK_2BUTTON_PRESS);
    }
  });
  return true;
}

// The left button on any part of the window that does not take it itself.
gboolean FormWindowPeer::Button(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* peer = static_cast<FormWindowPeer*>(self);
  return HandLeftButton(peer->form_, peer->window_.get(), event) ? TRUE : FALSE;
}

FormWindowPeer::FormWindowPeer(TForm& form)
    : form_(form), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), layout_(gtk_layout_new(nullptr, nullptr)) {
  GtkWindow* window = GTK_WINDOW(window_.get());
  gtk_window_set_decorated(window, FALSE);
  gtk_container_add(GTK_CONTAINER(window), layout_);
  gtk_widget_show(layout_);
  g_signal_connect(layout_, "draw", G_CALLBACK(DrawBackground), this);
  g_signal_connect(window, "delete-event", G_CALLBACK(KeepOpen), nullptr);
  gtk_widget_add_events(window_.get(), GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK |
                                           GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  g_signal_connect(window, "motion-notify-event", G_CALLBACK(WakeOnly), nullptr);
  g_signal_connect(window, "leave-notify-event", G_CALLBACK(WakeOnly), nullptr);
  g_signal_connect(window, "button-press-event", G_CALLBACK(Button), this);
  g_signal_connect(window, "button-release-event", G_CALLBACK(Button), this);
  // Realized now, so the window has its X11 id and takes messages before it shows.
  gtk_widget_realize(window_.get());
  copy_data_ = std::make_unique<CopyDataFilter>(form_, gtk_widget_get_window(window_.get()));
  locked_clicks_ = std::make_unique<LockedClickWatch>(window);
  arrow_cover_ = std::make_unique<ArrowCover>(window_.get());
}

FormWindowPeer::~FormWindowPeer() {
  arrow_cover_.reset();
  locked_clicks_.reset();
  copy_data_.reset();
}

void FormWindowPeer::Sync() {
  GtkWindow* window = GTK_WINDOW(window_.get());
  gtk_window_set_title(window, form_.Caption.c_str());
  // Borderless: the client area is the whole window.
  gtk_window_move(window, form_.Left(), form_.Top());
  gtk_window_resize(window, std::max(1, form_.Width()), std::max(1, form_.Height()));
  gtk_layout_set_size(GTK_LAYOUT(layout_), std::max(1, form_.Width()), std::max(1, form_.Height()));
  SyncIcon();
}

void FormWindowPeer::SyncIcon() {
  const TPicture& icon = form_.Icon();
  const unsigned char* source = icon.Empty() ? nullptr : icon.RGB.data();
  if (source == icon_source_) return;
  icon_source_ = source;
  GtkWindow* window = GTK_WINDOW(window_.get());
  if (source == nullptr) {
    gtk_window_set_icon(window, nullptr);
    return;
  }
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, icon.Width, icon.Height);
  if (pixbuf == nullptr) return;
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const std::size_t row_bytes = static_cast<std::size_t>(icon.Width) * 3;
  for (int y = 0; y < icon.Height; ++y)
    std::memcpy(pixels + static_cast<std::size_t>(y) * stride, source + y * row_bytes, row_bytes);
  gtk_window_set_icon(window, pixbuf);
  g_object_unref(pixbuf);
}

THandle FormWindowPeer::Handle() { return GDK_WINDOW_XID(gtk_widget_get_window(window_.get())); }

void FormWindowPeer::ShowWindow() {
  FollowOwnerAbove(GTK_WINDOW(window_.get()));
  gtk_widget_show(window_.get());
}

void FormWindowPeer::HideWindow() { gtk_widget_hide(window_.get()); }

void FormWindowPeer::SetTopmost() { KeepAbove(GTK_WINDOW(window_.get())); }

void FormWindowPeer::SetOwner(THandle owner) { MakeDialogOf(GTK_WINDOW(window_.get()), WindowOfHandle(owner)); }

// An insensitive window takes no input but stays on screen and keeps running
// its panes; the pointer over it is the plain arrow.
void FormWindowPeer::SetInputEnabled(bool enabled) {
  gtk_widget_set_sensitive(window_.get(), enabled);
  arrow_cover_->Cover(!enabled);
}

void FormWindowPeer::SetModal(bool modal) { MarkModal(GTK_WINDOW(window_.get()), modal); }

gboolean FormWindowPeer::DrawBackground(GtkWidget* widget, cairo_t* cr, gpointer self) {
  const TForm& form = static_cast<FormWindowPeer*>(self)->form_;
  const Rgb color = ResolveColor(form.Color, &form);
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
  cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
  cairo_fill(cr);
  return FALSE;  // the controls are drawn on top
}

void FormWindowPeer::HideTaskbarButton() {
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window_.get()), TRUE);
  gtk_window_set_skip_pager_hint(GTK_WINDOW(window_.get()), TRUE);
}

}  // namespace divozar::desktop
