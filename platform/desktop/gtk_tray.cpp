#include "platform/desktop/gtk_tray.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <vector>

#include "platform/desktop/glib_event_loop.h"
#include "platform/desktop_helpers/menu_placement.h"

// The status icon is deprecated in GTK 3, yet it is GTK's only speaker of the
// system-tray protocol that the desktops here offer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace divozar::desktop {

namespace {

GdkPixbuf* PixbufOf(const TPicture& picture) {
  if (picture.Empty()) return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, picture.Width, picture.Height);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < picture.Height; ++y) {
    const unsigned char* row = picture.RGB.data() + static_cast<std::size_t>(y) * picture.Width * 3;
    std::copy(row, row + static_cast<std::size_t>(picture.Width) * 3, pixels + static_cast<std::size_t>(y) * stride);
  }
  return pixbuf;
}

class StatusIconPeer : public TrayIconPeer {
 public:
  StatusIconPeer(const TPicture& picture, TrayIconEvents& events) : events_(events) {
    GdkPixbuf* pixbuf = PixbufOf(picture);
    icon_ = pixbuf != nullptr ? gtk_status_icon_new_from_pixbuf(pixbuf) : gtk_status_icon_new();
    if (pixbuf != nullptr) g_object_unref(pixbuf);
    // A name of its own, so the icon window is not taken for the bar.
    gtk_status_icon_set_title(icon_, "Divozar im Infobereich");
    gtk_status_icon_set_has_tooltip(icon_, FALSE);
    g_signal_connect(icon_, "button-press-event", G_CALLBACK(Pressed), this);
    g_signal_connect(icon_, "popup-menu", G_CALLBACK(MenuKey), this);
    g_signal_connect(icon_, "activate", G_CALLBACK(Activated), this);
    gtk_status_icon_set_visible(icon_, TRUE);
  }

  ~StatusIconPeer() override {
    CloseMenu();
    g_signal_handlers_disconnect_by_data(icon_, this);
    gtk_status_icon_set_visible(icon_, FALSE);
    g_object_unref(icon_);
    if (press_ != nullptr) gdk_event_free(press_);
  }

  void PopupMenu(const std::vector<TrayMenuEntry>& entries, TPoint at) override {
    CloseMenu();
    entries_ = entries;
    menu_ = gtk_menu_new();
    g_object_ref_sink(menu_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      GtkWidget* item = entries_[i].separator ? gtk_separator_menu_item_new()
                                              : gtk_menu_item_new_with_label(entries_[i].caption.c_str());
      if (!entries_[i].separator) {
        g_object_set_data(G_OBJECT(item), "divozar-entry", reinterpret_cast<gpointer>(static_cast<std::uintptr_t>(i)));
        g_signal_connect(item, "activate", G_CALLBACK(Chosen), this);
      }
      gtk_menu_shell_append(GTK_MENU_SHELL(menu_), item);
    }
    gtk_widget_show_all(menu_);
    // Shown, the menu asks for the room it will take; hidden, for none.
    gtk_widget_show(menu_);
    // The toolkit would push the menu into the work area, off the strips
    // that the tray host and the bar reserve: place it exactly instead.
    g_object_set(menu_, "anchor-hints", 0, nullptr);
    const TPoint origin = Origin(at);
    GdkRectangle rect{origin.x, origin.y, 1, 1};
    // A menu opened after the double-click time has no event of its own:
    // the press that asked for it lends it the grab.
    gtk_menu_popup_at_rect(GTK_MENU(menu_), gdk_get_default_root_window(), &rect, GDK_GRAVITY_NORTH_WEST,
                           GDK_GRAVITY_NORTH_WEST, press_);
  }

 private:
  void KeepPress(GdkEvent* event) {
    if (press_ != nullptr) gdk_event_free(press_);
    press_ = gdk_event_copy(event);
  }

  // The menu's corner for a point, on the monitor that holds the point.
  TPoint Origin(TPoint at) const {
    GdkRectangle monitor{at.x, at.y, 1, 1};
    if (GdkMonitor* found = gdk_display_get_monitor_at_point(gdk_display_get_default(), at.x, at.y))
      gdk_monitor_get_geometry(found, &monitor);
    GtkRequisition size{};
    gtk_widget_get_preferred_size(gtk_widget_get_toplevel(menu_), nullptr, &size);
    return MenuOrigin(at, size.width, size.height,
                      {monitor.x, monitor.y, monitor.x + monitor.width, monitor.y + monitor.height});
  }

  void ForgetPress() {
    if (press_ != nullptr) gdk_event_free(press_);
    press_ = nullptr;
  }

  void CloseMenu() {
    if (menu_ == nullptr) return;
    gtk_menu_popdown(GTK_MENU(menu_));
    gtk_widget_destroy(menu_);
    g_object_unref(menu_);
    menu_ = nullptr;
  }

  static gboolean Pressed(GtkStatusIcon*, GdkEventButton* event, gpointer self) {
    auto* peer = static_cast<StatusIconPeer*>(self);
    const TPoint at{static_cast<int>(event->x_root), static_cast<int>(event->y_root)};
    peer->KeepPress(reinterpret_cast<GdkEvent*>(event));
    RunShielded("tray click", [&] {
      if (event->type == GDK_2BUTTON_PRESS && event->button == 1) {
        peer->events_.TrayDoublePressed(at);
      } else if (event->type == GDK_BUTTON_PRESS && event->button == 1) {
        peer->events_.TrayPressed(TrayButton::Left, at);
      } else if (event->type == GDK_BUTTON_PRESS && event->button == 3) {
        peer->events_.TrayPressed(TrayButton::Right, at);
      }
    });
    return TRUE;  // the icon's own activate and popup-menu do not follow
  }

  // Enter or Space on the focused icon.
  static void Activated(GtkStatusIcon* icon, gpointer self) { MenuKey(icon, 0, 0, self); }

  // The menu key, Shift+F10, Enter or Space: the menu opens at the pointer,
  // as for a click, and the key's own event lends it its grab, not an
  // earlier press.
  static void MenuKey(GtkStatusIcon* icon, guint, guint, gpointer self) {
    auto* peer = static_cast<StatusIconPeer*>(self);
    peer->ForgetPress();
    const TPoint at = PointerOrBelow(icon);
    RunShielded("tray menu key", [&] { peer->events_.TrayMenuKey(at); });
  }

  // The pointer on the icon's screen; below the icon when it is elsewhere.
  static TPoint PointerOrBelow(GtkStatusIcon* icon) {
    GdkScreen* screen = nullptr;
    GdkRectangle area{};
    gtk_status_icon_get_geometry(icon, &screen, &area, nullptr);
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    GdkScreen* pointer_screen = nullptr;
    int x = 0;
    int y = 0;
    if (pointer != nullptr) gdk_device_get_position(pointer, &pointer_screen, &x, &y);
    if (pointer_screen != nullptr && (screen == nullptr || pointer_screen == screen)) return {x, y};
    return {area.x, area.y + area.height};
  }

  static void Chosen(GtkMenuItem* item, gpointer self) {
    auto* peer = static_cast<StatusIconPeer*>(self);
    const auto index =
        static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(g_object_get_data(G_OBJECT(item), "divozar-entry")));
    if (index >= peer->entries_.size()) return;
    // The entry may end the menu's owner: run a copy, after the menu is gone
    // from the screen.
    std::function<void()> choose = peer->entries_[index].choose;
    RunShielded("tray menu entry", choose);
  }

  TrayIconEvents& events_;
  GtkStatusIcon* icon_ = nullptr;
  GtkWidget* menu_ = nullptr;
  GdkEvent* press_ = nullptr;  // the latest press on the icon
  std::vector<TrayMenuEntry> entries_;
};

}  // namespace

std::unique_ptr<TrayIconPeer> GtkTray::AddIcon(const TPicture& icon, TrayIconEvents& events) {
  return std::make_unique<StatusIconPeer>(icon, events);
}

int GtkTray::DoubleClickTime() {
  gint time = 400;
  g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time, nullptr);
  return time;
}

}  // namespace divozar::desktop

#pragma GCC diagnostic pop
