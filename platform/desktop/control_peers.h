#pragma once
// Peers of panels, labels and images: each draws its control's current
// properties, read when GTK asks for a frame.
#include <memory>
#include <string>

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

// A label: one line of text (or, for a multi-line label, its lines) with "&"
// marks, cut at its edges; an auto-sized label is as large as its text.
class LabelPeer : public ControlPeer, public WidgetPeer {
 public:
  explicit LabelPeer(TLabel& label);
  void Sync() override;

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static void ApplyCursor(GtkWidget* widget, gpointer self);
  PangoLayout* CreateLayout() const;
  void SyncAccessibleName();
  TLabel& label_;
  OwnedWidget area_;
  std::string accessible_text_;
  bool accessible_named_ = false;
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
