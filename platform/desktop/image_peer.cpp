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
  // A picture without a face is drawn by the box, which takes its mouse.
  g_signal_connect(box_.get(), "draw", G_CALLBACK(DrawBox), this);
  g_signal_connect(box_.get(), "button-press-event", G_CALLBACK(Button), this);
  g_signal_connect(box_.get(), "button-release-event", G_CALLBACK(Button), this);
  MakeFace();
  PlaceInParent(image_, box_.get());
}

bool ImagePeer::Clickable() const { return static_cast<bool>(image_.OnClick); }

// A push button for an image with a click handler: assistive technology
// reads it by its hint and clicks it. Any other image is decoration, which
// a screen reader has no use for: it gets no widget of its own, so nothing
// of it shows in the accessible tree, and the box draws it. Both hand the
// left button to the form.
void ImagePeer::MakeFace() {
  if (face_ != nullptr) gtk_widget_destroy(face_);
  face_ = nullptr;
  face_clicks_ = Clickable();
  ApplyCursor();
  gtk_widget_queue_draw(box_.get());
  if (!face_clicks_) return;
  face_ = gtk_button_new();
  AddWidgetStyle(face_, kBareButton);
  gtk_widget_set_can_focus(face_, FALSE);
  gtk_widget_set_has_tooltip(face_, FALSE);
  g_signal_connect(face_, "clicked", G_CALLBACK(Clicked), this);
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
  gtk_widget_queue_draw(face_ != nullptr ? face_ : box_.get());
}

void ImagePeer::ApplyAccessible() {
  if (face_ == nullptr) return;
  AtkObject* accessible = gtk_widget_get_accessible(face_);
  if (accessible == nullptr) return;
  atk_object_set_role(accessible, ATK_ROLE_PUSH_BUTTON);
  atk_object_set_name(accessible, image_.Hint.c_str());
}

// A button draws into its parent's window through an input-only window of
// its own, which carries the pointer shape; the box has a window.
void ImagePeer::ApplyCursor() {
  GtkWidget* shape_widget = face_ != nullptr ? face_ : box_.get();
  if (!gtk_widget_get_realized(shape_widget)) return;
  GdkWindow* window = gtk_widget_get_window(shape_widget);
  if (window == nullptr) return;
  GdkCursor* cursor = image_.Cursor == TCursor::crHandPoint
                          ? gdk_cursor_new_from_name(gdk_window_get_display(window), "pointer")
                          : nullptr;
  if (gtk_widget_get_has_window(shape_widget)) {
    gdk_window_set_cursor(window, cursor);
  } else {
    GList* inputs = gdk_window_get_children_with_user_data(window, shape_widget);
    for (GList* item = inputs; item != nullptr; item = item->next)
      gdk_window_set_cursor(GDK_WINDOW(item->data), cursor);
    g_list_free(inputs);
  }
  if (cursor != nullptr) g_object_unref(cursor);
}

void ImagePeer::BoxRealized(GtkWidget*, gpointer self) {
  auto* peer = static_cast<ImagePeer*>(self);
  if (peer->face_clicks_ != peer->Clickable()) peer->MakeFace();
  peer->ApplyCursor();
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

// Runs before the box's own drawing, which a picture drawn here ends; with a
// face, the box draws it as before.
gboolean ImagePeer::DrawBox(GtkWidget* widget, cairo_t* cr, gpointer self) {
  if (static_cast<ImagePeer*>(self)->face_ != nullptr) return FALSE;
  return Draw(widget, cr, self);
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
