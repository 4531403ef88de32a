#pragma once
// The peer of an image: its picture drawn unscaled from the top left, cut at
// its edges. It takes the left button itself and hands press and release to
// the form, which decides the click. An image with a click handler shows
// itself to assistive technology as a push button named by its hint, whose
// action clicks it.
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
  static gboolean Button(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static void Clicked(GtkButton* button, gpointer self);
  static void Realized(GtkWidget* widget, gpointer self);
  void ApplyCursor();
  void ApplyAccessible();
  cairo_surface_t* Surface();

  TImage& image_;
  // A window of its own, so the picture stacks with the labels in the order
  // the controls were made (a window-less button would draw under them all).
  OwnedWidget box_;
  OwnedWidget button_;
  // The picture as a surface, made again only when the image gets another one.
  cairo_surface_t* surface_ = nullptr;
  const unsigned char* surface_source_ = nullptr;
};

}  // namespace divozar::desktop
