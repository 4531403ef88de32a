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

ImagePeer::ImagePeer(TImage& image) : image_(image), box_(gtk_event_box_new()) {
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(box_.get()), TRUE);
  // The click handler is set after the peer is made: the face is made
  // again when the window is realized, by then the form is bound.
  g_signal_connect(box_.get(), "realize", G_CALLBACK(BoxRealized), this);
  MakeFace();
  PlaceInParent(image_, box_.get());
}

bool ImagePeer::Clickable() const { return static_cast<bool>(image_.OnClick); }

// A push button for an image with a click handler: assistive technology
// reads it by its hint and clicks it. Any other image is a plain drawing
// area, a picture that offers no action. Both draw the picture and hand
// the left button to the form.
void ImagePeer::MakeFace() {
  if (face_ != nullptr) gtk_widget_destroy(face_);
  face_clicks_ = Clickable();
  if (face_clicks_) {
    face_ = gtk_button_new();
    AddWidgetStyle(face_, kBareButton);
    gtk_widget_set_can_focus(face_, FALSE);
    gtk_widget_set_has_tooltip(face_, FALSE);
    g_signal_connect(face_, "clicked", G_CALLBACK(Clicked), this);
  } else {
    face_ = gtk_drawing_area_new();
    gtk_widget_add_events(face_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  }
  g_signal_connect(face_, "draw", G_CALLBACK(Draw), this);
  // Handled before the button's own handlers, which then never see the
  // mouse: its "clicked" comes only from assistive technology.
  g_signal_connect(face_, "button-press-event", G_CALLBACK(Button), this);
  g_signal_connect(face_, "button-release-event", G_CALLBACK(Button), this);
  g_signal_connect(face_, "realize", G_CALLBACK(FaceRealized), this);
  gtk_container_add(GTK_CONTAINER(box_.get()), face_);
  gtk_widget_show(face_);
  ApplyAccessible();
}

void ImagePeer::Sync() {
  if (face_clicks_ != Clickable()) MakeFace();
  SyncPlacement(image_, box_.get(), image_.Width());
  ApplyAccessible();
  ApplyCursor();
  gtk_widget_queue_draw(face_);
}

void ImagePeer::ApplyAccessible() {
  AtkObject* accessible = gtk_widget_get_accessible(face_);
  if (accessible == nullptr) return;
  atk_object_set_role(accessible, face_clicks_ ? ATK_ROLE_PUSH_BUTTON : ATK_ROLE_IMAGE);
  atk_object_set_name(accessible, face_clicks_ ? image_.Hint.c_str() : "");
}

// A button draws into its parent's window through an input-only window of
// its own, which carries the pointer shape; a drawing area has a window.
void ImagePeer::ApplyCursor() {
  if (!gtk_widget_get_realized(face_)) return;
  GdkWindow* window = gtk_widget_get_window(face_);
  if (window == nullptr) return;
  GdkCursor* cursor = image_.Cursor == TCursor::crHandPoint
                          ? gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer")
                          : nullptr;
  if (gtk_widget_get_has_window(face_)) {
    gdk_window_set_cursor(window, cursor);
  } else {
    GList* inputs = gdk_window_get_children_with_user_data(window, face_);
    for (GList* item = inputs; item != nullptr; item = item->next)
      gdk_window_set_cursor(GDK_WINDOW(item->data), cursor);
    g_list_free(inputs);
  }
  if (cursor != nullptr) g_object_unref(cursor);
}

void ImagePeer::BoxRealized(GtkWidget*, gpointer self) {
  auto* peer = static_cast<ImagePeer*>(self);
  if (peer->face_clicks_ != peer->Clickable()) peer->MakeFace();
}

void ImagePeer::FaceRealized(GtkWidget*, gpointer self) {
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
  // On a scaled screen each pixel becomes a block of its colour, not a blur.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  return TRUE;
}

}  // namespace divozar::desktop
