#pragma once
// The peer of an image: its picture drawn unscaled from the top left, cut at
// its edges. It takes the left button itself and hands press and release to
// the form, which decides the click. An image with a click handler shows
// itself to assistive technology as a push button named by its hint, whose
// action clicks it; any other image is decoration it does not show.
#include <memory>

#include "platform/components/controls.h"
#include "platform/desktop/widget_peer.h"

namespace divozar::desktop {

class ImagePeer : public ControlPeer, public WidgetPeer {
 public:
  explicit ImagePeer(TImage& image);
  ~ImagePeer() override;
  void Sync() override;

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean DrawBox(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean Button(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static void Clicked(GtkButton* button, gpointer self);
  static void BoxRealized(GtkWidget* widget, gpointer self);
  static void FaceRealized(GtkWidget* widget, gpointer self);
  bool Clickable() const;
  void MakeFace();
  void ApplyCursor();
  void ApplyAccessible();
  cairo_surface_t* Surface();

  TImage& image_;
  // A window of its own, so the picture stacks with the labels in the order
  // the controls were made (a window-less button would draw under them all).
  OwnedWidget box_;
  // The push button in the box that draws and takes the mouse (owned by the
  // box) for an image with a click handler; none for any other image.
  GtkWidget* face_ = nullptr;
  bool face_clicks_ = false;
  // The picture as a surface, made again only when the image gets another one.
  cairo_surface_t* surface_ = nullptr;
  const unsigned char* surface_source_ = nullptr;
};

}  // namespace divozar::desktop
