#pragma once
// Peers of panels and plain controls, and the choice of a peer for each kind
// of control: each draws its control's current properties, read when GTK asks
// for a frame.
#include <memory>

#include "platform/components/controls.h"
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
