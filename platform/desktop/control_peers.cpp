#include "platform/desktop/control_peers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/desktop/button_peer.h"
#include "platform/form.h"
#include "platform/mnemonics.h"
#include "platform/shown_text.h"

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
  gtk_widget_add_events(area_.get(), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  g_signal_connect(area_.get(), "button-press-event", G_CALLBACK(Press), this);
  g_signal_connect(area_.get(), "button-release-event", G_CALLBACK(Release), this);
  g_signal_connect(area_.get(), "realize", G_CALLBACK(ApplyCursor), this);
  PlaceInParent(label_, area_.get());
}

// A click is a press and a release of the left button over the label.
gboolean LabelPeer::Press(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto& peer = *static_cast<LabelPeer*>(self);
  if (!peer.label_.OnClick || event->button != 1 || event->type != GDK_BUTTON_PRESS) return FALSE;
  peer.pressed_ = true;
  return TRUE;
}

gboolean LabelPeer::Release(GtkWidget* widget, GdkEventButton* event, gpointer self) {
  auto& peer = *static_cast<LabelPeer*>(self);
  if (event->button != 1 || !peer.pressed_) return FALSE;
  peer.pressed_ = false;
  const bool inside = event->x >= 0 && event->y >= 0 && event->x < gtk_widget_get_allocated_width(widget) &&
                      event->y < gtk_widget_get_allocated_height(widget);
  if (inside) DeliverClick(peer.label_);
  return TRUE;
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
  const std::string& caption = label_.Caption();
  const MnemonicText shown = ParseMnemonics(label_.RightAligned ? Utf8Tail(caption, kLabelShownBytes)
                                                                : Utf8Head(caption, kLabelShownBytes));
  PangoLayout* layout = gtk_widget_create_pango_layout(area_.get(), shown.text.c_str());
  pango_layout_set_width(layout, -1);  // never wrapped
  // A line break of a one-line label is drawn as a mark, not as a new line.
  pango_layout_set_single_paragraph_mode(layout, !label_.MultiLine);
  if (label_.RightAligned) pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);

  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_family_new(label_.Font.Name.c_str()));
  pango_attr_list_insert(attributes, pango_attr_size_new_absolute(std::max(1, label_.Font.Height) * PANGO_SCALE));
  pango_attr_list_insert(attributes,
                         pango_attr_weight_new(label_.Font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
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
  // Screen readers get what the label shows.
  AtkObject* accessible = gtk_widget_get_accessible(area_.get());
  atk_object_set_role(accessible, ATK_ROLE_LABEL);
  atk_object_set_name(accessible, pango_layout_get_text(layout));
  g_object_unref(layout);
  SyncPlacement(label_, area_.get(), left, width, height);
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

// --- Image ------------------------------------------------------------------

ImagePeer::ImagePeer(TImage& image) : image_(image), area_(gtk_drawing_area_new()) {
  g_signal_connect(area_.get(), "draw", G_CALLBACK(Draw), this);
  PlaceInParent(image_, area_.get());
}

ImagePeer::~ImagePeer() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

void ImagePeer::Sync() {
  SyncPlacement(image_, area_.get(), image_.Width());
  gtk_widget_queue_draw(area_.get());
}

// The picture as a cairo surface, made again only when the control was given
// another picture.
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
  if (surface == nullptr) return TRUE;
  ClipToSize(widget, cr);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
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
