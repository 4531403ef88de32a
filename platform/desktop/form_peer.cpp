#include "platform/desktop/form_peer.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <cstring>

namespace divozar::desktop {

namespace {

// The window manager's close button or shortcut does not end a form; the bar
// has its own close command.
gboolean KeepOpen(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

}  // namespace

FormWindowPeer::FormWindowPeer(TForm& form)
    : form_(form), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), layout_(gtk_layout_new(nullptr, nullptr)) {
  GtkWindow* window = GTK_WINDOW(window_.get());
  gtk_window_set_decorated(window, FALSE);
  gtk_container_add(GTK_CONTAINER(window), layout_);
  gtk_widget_show(layout_);
  g_signal_connect(layout_, "draw", G_CALLBACK(DrawBackground), this);
  g_signal_connect(window, "delete-event", G_CALLBACK(KeepOpen), nullptr);
  // Realized now, so the window has its X11 id and takes messages before it shows.
  gtk_widget_realize(window_.get());
  copy_data_ = std::make_unique<CopyDataFilter>(form_, gtk_widget_get_window(window_.get()));
}

FormWindowPeer::~FormWindowPeer() { copy_data_.reset(); }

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

void FormWindowPeer::ShowWindow() { gtk_widget_show(window_.get()); }

void FormWindowPeer::HideWindow() { gtk_widget_hide(window_.get()); }

void FormWindowPeer::SetTopmost() { gtk_window_set_keep_above(GTK_WINDOW(window_.get()), TRUE); }

// An insensitive window takes no input but stays on screen and keeps running
// its panes.
void FormWindowPeer::SetInputEnabled(bool enabled) { gtk_widget_set_sensitive(window_.get(), enabled); }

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
