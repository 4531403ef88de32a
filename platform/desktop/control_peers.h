#pragma once
// Peers of panels, labels and images: each draws its control's current
// properties, read when GTK asks for a frame.
#include <memory>

#include "platform/controls.h"
#include "platform/desktop/widget_peer.h"

namespace divozar::desktop {

// A panel: a clipping container in the panel's colour with its bevel.
class PanelPeer : public ControlPeer, public WidgetPeer {
 public:
  explicit PanelPeer(TPanel& panel);
  void Sync() override;
  GtkWidget* ChildContainer() override { return layout_.get(); }

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  TPanel& panel_;
  OwnedWidget layout_;
};

// A label: one line of text (or, for a multi-line label, its lines) with "&"
// marks, cut at its edges; an auto-sized label is as large as its text.
class LabelPeer : public ControlPeer, public WidgetPeer {
 public:
  explicit LabelPeer(TLabel& label);
  void Sync() override;

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean Press(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean Release(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static void ApplyCursor(GtkWidget* widget, gpointer self);
  PangoLayout* CreateLayout() const;
  TLabel& label_;
  OwnedWidget area_;
  bool pressed_ = false;  // the left button went down over the label
};

// An image: its picture drawn unscaled from the top left, cut at its edges.
// The picture is turned into a surface once, not at every frame.
class ImagePeer : public ControlPeer, public WidgetPeer {
 public:
  explicit ImagePeer(TImage& image);
  ~ImagePeer() override;
  void Sync() override;

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  cairo_surface_t* Surface();
  TImage& image_;
  OwnedWidget area_;
  cairo_surface_t* surface_ = nullptr;
  const unsigned char* surface_source_ = nullptr;  // the pixels the surface was made from
};

// A control of no kind the toolkit draws: an empty container.
class PlainPeer : public ControlPeer, public WidgetPeer {
 public:
  explicit PlainPeer(TControl& control);
  void Sync() override;
  GtkWidget* ChildContainer() override { return layout_.get(); }

 private:
  TControl& control_;
  OwnedWidget layout_;
};

std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control);

}  // namespace divozar::desktop
