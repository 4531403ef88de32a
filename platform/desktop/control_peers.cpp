/*
 * Chooses a peer for each control and draws panels. CreateControlPeer tries the kinds in turn and
 * falls back to an empty layout. Each peer places its widget in its parent when made, and Sync
 * pushes the control's size and position to it. A panel's draw handler reads the panel's colour
 * and bevel at each frame and paints them under its children.
 */
#include "platform/desktop/control_peers.h"

#include <algorithm>

#include "platform/components/form.h"
#include "platform/desktop/button_peer.h"
#include "platform/desktop/image_peer.h"
#include "platform/desktop/label_peer.h"

namespace divozar::desktop {

namespace {

void SetSourceColor(cairo_t* cr, const Rgb& color) { cairo_set_source_rgb(cr, color.red, color.green, color.blue); }

// Lines of a raised bevel: light at the top and left, dark at the right and bottom.
void DrawRaisedBevel(cairo_t* cr, int width, int height, int bevel) {
  // The strips are bevel pixels thick. With width 100, height 40 and bevel 2, the light ones cover
  // rows 0–1 and columns 0–1, and the dark ones cover rows 38–39 and columns 98–99. The dark ones
  // are drawn last, so they win at the corners they share.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, width, bevel);
  cairo_rectangle(cr, 0, 0, bevel, height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.63, 0.63, 0.63);
  cairo_rectangle(cr, 0, height - bevel, width, bevel);
  cairo_rectangle(cr, width - bevel, 0, bevel, height);
  cairo_fill(cr);
}

}  // namespace

// --- Panel ------------------------------------------------------------------

PanelPeer::PanelPeer(TPanel& panel) : panel_(panel), layout_(gtk_layout_new(nullptr, nullptr)) {
  g_signal_connect(layout_.get(), "draw", G_CALLBACK(Draw), this);
  PlaceInParent(panel_, layout_.get());
}

void PanelPeer::Sync() {
  // The layout's own area is at least 1 by 1, even for a control of zero or negative size.
  gtk_layout_set_size(GTK_LAYOUT(layout_.get()), std::max(1, panel_.Width()), std::max(1, panel_.Height()));
  SyncPlacement(panel_, layout_.get(), panel_.Width());
  gtk_widget_queue_draw(layout_.get());
}

gboolean PanelPeer::Draw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  const TPanel& panel = static_cast<PanelPeer*>(self)->panel_;
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  SetSourceColor(cr, ResolveColor(panel.Color, &panel));
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  if (panel.BevelOuter == TBevelCut::bvRaised && panel.BevelWidth > 0)
    DrawRaisedBevel(cr, width, height, panel.BevelWidth);
  return FALSE;  // the children are drawn on top
}

// --- Others -----------------------------------------------------------------

PlainPeer::PlainPeer(TControl& control) : control_(control), layout_(gtk_layout_new(nullptr, nullptr)) {
  PlaceInParent(control_, layout_.get());
}

void PlainPeer::Sync() { SyncPlacement(control_, layout_.get(), control_.Width()); }

std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) {
  // The first kind that matches decides the peer.
  if (auto* panel = dynamic_cast<TPanel*>(&control)) return std::make_unique<PanelPeer>(*panel);
  if (auto* label = dynamic_cast<TLabel*>(&control)) return std::make_unique<LabelPeer>(*label);
  if (auto* image = dynamic_cast<TImage*>(&control)) return std::make_unique<ImagePeer>(*image);
  if (auto* button = dynamic_cast<TSpeedButton*>(&control)) return std::make_unique<SpeedButtonPeer>(*button);
  return std::make_unique<PlainPeer>(control);
}

}  // namespace divozar::desktop
