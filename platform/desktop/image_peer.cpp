#include "platform/desktop/image_peer.h"

#include <cstdint>

#include "platform/components/application.h"
#include "platform/components/form.h"
#include "platform/desktop/form_peer.h"
#include "platform/desktop/glib_event_loop.h"

namespace divozar::desktop {

namespace {

// The button's own frame, padding and minimum size would move the picture.
const char kBareButton[] =
    "button { padding: 0; margin: 0; border-width: 0; min-width: 0; min-height: 0; "
    "box-shadow: none; background: none; outline-width: 0; }";

TForm* FormOf(TControl& control) {
  TControl* root = &control;
  while (root->Parent() != nullptr) root = root->Parent();
  return dynamic_cast<TForm*>(root);
}

}  // namespace

ImagePeer::ImagePeer(TImage& image) : image_(image), box_(gtk_event_box_new()), button_(gtk_button_new()) {
  GtkWidget* button = button_.get();
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(box_.get()), TRUE);
  gtk_container_add(GTK_CONTAINER(box_.get()), button);
  gtk_widget_show(button);
  AddWidgetStyle(button, kBareButton);
  gtk_widget_set_can_focus(button, FALSE);
  gtk_widget_set_has_tooltip(button, FALSE);
  g_signal_connect(button, "draw", G_CALLBACK(Draw), this);
  // Handled before the button's own handlers, which then never see the
  // mouse: its "clicked" comes only from assistive technology.
  g_signal_connect(button, "button-press-event", G_CALLBACK(Button), this);
  g_signal_connect(button, "button-release-event", G_CALLBACK(Button), this);
  g_signal_connect(button, "clicked", G_CALLBACK(Clicked), this);
  g_signal_connect(button, "realize", G_CALLBACK(Realized), this);
  PlaceInParent(image_, box_.get());
}

void ImagePeer::Sync() {
  SyncPlacement(image_, box_.get(), image_.Width());
  ApplyAccessible();
  ApplyCursor();
  gtk_widget_queue_draw(button_.get());
}

// Hint and click handler are plain fields, set after the peer is made: they
// are read again when the window is realized.
void ImagePeer::ApplyAccessible() {
  AtkObject* accessible = gtk_widget_get_accessible(button_.get());
  if (accessible == nullptr) return;
  const bool clickable = static_cast<bool>(image_.OnClick);
  atk_object_set_role(accessible, clickable ? ATK_ROLE_PUSH_BUTTON : ATK_ROLE_IMAGE);
  atk_object_set_name(accessible, clickable ? image_.Hint.c_str() : "");
}

// The button draws into its parent's window through an input-only window of
// its own; that one carries the pointer shape.
void ImagePeer::ApplyCursor() {
  GtkWidget* button = button_.get();
  if (!gtk_widget_get_realized(button)) return;
  GdkWindow* parent = gtk_widget_get_window(button);
  if (parent == nullptr) return;
  GdkCursor* cursor = image_.Cursor == TCursor::crHandPoint
                          ? gdk_cursor_new_from_name(gdk_window_get_display(parent), "pointer")
                          : nullptr;
  GList* inputs = gdk_window_get_children_with_user_data(parent, button);
  for (GList* item = inputs; item != nullptr; item = item->next) gdk_window_set_cursor(GDK_WINDOW(item->data), cursor);
  g_list_free(inputs);
  if (cursor != nullptr) g_object_unref(cursor);
}

void ImagePeer::Realized(GtkWidget*, gpointer self) {
  auto* peer = static_cast<ImagePeer*>(self);
  peer->ApplyAccessible();
  peer->ApplyCursor();
}

gboolean ImagePeer::Button(GtkWidget* widget, GdkEventButton* event, gpointer self) {
  TImage& image = static_cast<ImagePeer*>(self)->image_;
  TForm* form = FormOf(image);
  if (form != nullptr) HandLeftButton(*form, widget, event);
  return TRUE;
}

void ImagePeer::Clicked(GtkButton*, gpointer self) {
  TImage& image = static_cast<ImagePeer*>(self)->image_;
  if (!image.Enabled()) return;
  TForm* form = FormOf(image);
  RunShielded("click", [&] {
    if (form != nullptr) {
      form->Application().Guarded([&image] { image.Click(); });
    } else {
      image.Click();
    }
  });
}

ImagePeer::~ImagePeer() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

cairo_surface_t* ImagePeer::Surface() {
  const TPicture& picture = image_.Picture;
  if (picture.Empty()) return nullptr;
  if (surface_ != nullptr && surface_source_ == picture.RGB.data() &&
      cairo_image_surface_get_width(surface_) == picture.Width &&
      cairo_image_surface_get_height(surface_) == picture.Height)
    return surface_;
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.Width, picture.Height);
  surface_source_ = picture.RGB.data();
  cairo_surface_flush(surface_);
  unsigned char* pixels = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < picture.Height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride);
    const unsigned char* source = picture.RGB.data() + static_cast<std::size_t>(y) * picture.Width * 3;
    for (int x = 0; x < picture.Width; ++x, source += 3) row[x] = (source[0] << 16) | (source[1] << 8) | source[2];
  }
  cairo_surface_mark_dirty(surface_);
  return surface_;
}

gboolean ImagePeer::Draw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  cairo_surface_t* surface = static_cast<ImagePeer*>(self)->Surface();
  if (surface == nullptr) return TRUE;  // the button draws nothing of its own
  cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
  cairo_clip(cr);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

}  // namespace divozar::desktop
