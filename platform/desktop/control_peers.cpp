#include "platform/desktop/control_peers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/components/form.h"
#include "platform/desktop/button_peer.h"
#include "platform/desktop/image_peer.h"
#include "platform/desktop_helpers/mnemonics.h"

namespace divozar::desktop {

namespace {

void SetSourceColor(cairo_t* cr, const Rgb& color) { cairo_set_source_rgb(cr, color.red, color.green, color.blue); }

// Lines of a raised bevel: light at the top and left, dark at the right and bottom.
void DrawRaisedBevel(cairo_t* cr, int width, int height, int bevel) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, width, bevel);
  cairo_rectangle(cr, 0, 0, bevel, height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.63, 0.63, 0.63);
  cairo_rectangle(cr, 0, height - bevel, width, bevel);
  cairo_rectangle(cr, width - bevel, 0, bevel, height);
  cairo_fill(cr);
}

void ClipToSize(GtkWidget* widget, cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
  cairo_clip(cr);
}

}  // namespace

// --- Panel ------------------------------------------------------------------

PanelPeer::PanelPeer(TPanel& panel) : panel_(panel), layout_(gtk_layout_new(nullptr, nullptr)) {
  g_signal_connect(layout_.get(), "draw", G_CALLBACK(Draw), this);
  PlaceInParent(panel_, layout_.get());
}

void PanelPeer::Sync() {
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

// --- Label ------------------------------------------------------------------

LabelPeer::LabelPeer(TLabel& label) : label_(label), area_(gtk_drawing_area_new()) {
  g_signal_connect(area_.get(), "draw", G_CALLBACK(Draw), this);
  // Clicks go to the form, which finds the label under the pointer.
  g_signal_connect(area_.get(), "realize", G_CALLBACK(ApplyCursor), this);
  PlaceInParent(label_, area_.get());
  // Drawn by hand, so the label tells assistive technologies itself what it is.
  atk_object_set_role(gtk_widget_get_accessible(area_.get()), ATK_ROLE_LABEL);
}

// The accessible name is the text the label shows, made valid UTF-8 (the
// accessibility bus refuses anything else; a balance may hold any bytes).
void LabelPeer::SyncAccessibleName() {
  const std::string shown = ShownLabelText(label_.Caption(), label_.RightAligned).text;
  if (shown == accessible_text_ && accessible_named_) return;
  accessible_text_ = shown;
  accessible_named_ = true;
  gchar* valid = g_utf8_make_valid(shown.data(), static_cast<gssize>(shown.size()));
  atk_object_set_name(gtk_widget_get_accessible(area_.get()), valid);
  g_free(valid);
}

void LabelPeer::ApplyCursor(GtkWidget* widget, gpointer self) {
  const auto& peer = *static_cast<LabelPeer*>(self);
  GdkWindow* window = gtk_widget_get_window(widget);
  if (window == nullptr) return;
  GdkCursor* cursor = nullptr;
  if (peer.label_.Cursor == TCursor::crHandPoint)
    cursor = gdk_cursor_new_from_name(gtk_widget_get_display(widget), "pointer");
  gdk_window_set_cursor(window, cursor);
  if (cursor != nullptr) g_object_unref(cursor);
}

PangoLayout* LabelPeer::CreateLayout() const {
  // Only the part that can show is laid out: the start of the text, or its
  // end for a right-aligned label.
  const MnemonicText shown = ShownLabelText(label_.Caption(), label_.RightAligned);
  PangoLayout* layout = gtk_widget_create_pango_layout(area_.get(), shown.text.c_str());
  pango_layout_set_width(layout, -1);  // never wrapped
  // A line break of a one-line label is drawn as a mark, not as a new line.
  pango_layout_set_single_paragraph_mode(layout, !label_.MultiLine);
  if (label_.RightAligned) pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);

  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_family_new(label_.Font.Name.c_str()));
  pango_attr_list_insert(attributes, pango_attr_size_new_absolute(std::max(1, label_.Font.Height) * PANGO_SCALE));
  pango_attr_list_insert(attributes, pango_attr_weight_new(label_.Font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
  if (label_.Font.Underline) {
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  } else {
    for (const auto& [start, end] : shown.underlined) {
      PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
      underline->start_index = static_cast<guint>(start);
      underline->end_index = static_cast<guint>(end);
      pango_attr_list_insert(attributes, underline);
    }
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  return layout;
}

void LabelPeer::Sync() {
  int left = label_.Left();
  int width = label_.Width();
  int height = label_.Height();
  PangoLayout* layout = CreateLayout();
  if (label_.AutoSize) {
    int text_width = 0;
    int text_height = 0;
    pango_layout_get_pixel_size(layout, &text_width, &text_height);
    // A right-aligned label keeps its right edge as its width follows the text.
    if (label_.RightAligned) left = label_.Left() + label_.Width() - text_width;
    width = text_width;
    if (label_.MultiLine) height = text_height;
  }
  g_object_unref(layout);
  SyncPlacement(label_, area_.get(), left, width, height);
  SyncAccessibleName();
  if (gtk_widget_get_realized(area_.get())) ApplyCursor(area_.get(), this);
  gtk_widget_queue_draw(area_.get());
}

gboolean LabelPeer::Draw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  const LabelPeer& peer = *static_cast<LabelPeer*>(self);
  ClipToSize(widget, cr);
  PangoLayout* layout = peer.CreateLayout();
  int x = 0;
  if (peer.label_.RightAligned) {
    int text_width = 0;
    pango_layout_get_pixel_size(layout, &text_width, nullptr);
    x = gtk_widget_get_allocated_width(widget) - text_width;
  }
  SetSourceColor(cr, ResolveColor(peer.label_.Font.Color, &peer.label_));
  cairo_move_to(cr, x, 0);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  return TRUE;
}

// --- Others -----------------------------------------------------------------

PlainPeer::PlainPeer(TControl& control) : control_(control), layout_(gtk_layout_new(nullptr, nullptr)) {
  PlaceInParent(control_, layout_.get());
}

void PlainPeer::Sync() { SyncPlacement(control_, layout_.get(), control_.Width()); }

std::unique_ptr<ControlPeer> CreateControlPeer(TControl& control) {
  if (auto* panel = dynamic_cast<TPanel*>(&control)) return std::make_unique<PanelPeer>(*panel);
  if (auto* label = dynamic_cast<TLabel*>(&control)) return std::make_unique<LabelPeer>(*label);
  if (auto* image = dynamic_cast<TImage*>(&control)) return std::make_unique<ImagePeer>(*image);
  if (auto* button = dynamic_cast<TSpeedButton*>(&control)) return std::make_unique<SpeedButtonPeer>(*button);
  return std::make_unique<PlainPeer>(control);
}

}  // namespace divozar::desktop
