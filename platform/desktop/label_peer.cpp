#include "platform/desktop/label_peer.h"

#include <algorithm>

#include "platform/components/form.h"
#include "platform/desktop/label_area.h"
#include "platform/desktop_helpers/mnemonics.h"
#include "platform/desktop_helpers/text_metrics.h"

namespace divozar::desktop {

namespace {

bool SameFont(const TFont& a, const TFont& b) { return a.Name == b.Name && a.Height == b.Height && a.Bold == b.Bold; }

}  // namespace

// Placed from the unhinted metrics, not from metrics that are each rounded on
// their own, which put lines a pixel too far apart.
const LabelPeer::FontRows& LabelPeer::Rows() const {
  const TFont& font = label_.Font;
  if (rows_font_ && SameFont(*rows_font_, font)) return rows_;
  rows_font_ = font;
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.Name.c_str());
  pango_font_description_set_absolute_size(description, std::max(1, font.Height) * PANGO_SCALE);
  pango_font_description_set_weight(description, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  PangoContext* context =
      pango_font_map_create_context(pango_context_get_font_map(gtk_widget_get_pango_context(area_.get())));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  PangoFontMetrics* metrics = pango_context_get_metrics(context, description, nullptr);
  const auto pixels = [](int units) { return static_cast<double>(units) / PANGO_SCALE; };
  rows_.pitch =
      LinePitch(pixels(pango_font_metrics_get_ascent(metrics)), pixels(pango_font_metrics_get_descent(metrics)));
  rows_.underline = UnderlineBelow(pixels(pango_font_metrics_get_underline_position(metrics)),
                                   pixels(pango_font_metrics_get_underline_thickness(metrics)));
  pango_font_metrics_unref(metrics);
  g_object_unref(context);
  pango_font_description_free(description);
  return rows_;
}

LabelPeer::LabelPeer(TLabel& label) : label_(label), area_(NewLabelArea()) {
  g_signal_connect(area_.get(), "draw", G_CALLBACK(Draw), this);
  // Clicks go to the form, which finds the label under the pointer.
  g_signal_connect(area_.get(), "realize", G_CALLBACK(Realized), this);
  g_signal_connect(area_.get(), "map", G_CALLBACK(Mapped), this);
  PlaceInParent(label_, area_.get());
}

// A screen reader's late request finds no label to click.
LabelPeer::~LabelPeer() { SetLabelAreaClick(area_.get(), nullptr); }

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

void LabelPeer::ApplyLink() {
  if (label_.OnClick) {
    SetLabelAreaClick(area_.get(), [this] { DeliverClick(label_); });
  } else {
    SetLabelAreaClick(area_.get(), nullptr);
  }
}

void LabelPeer::Realized(GtkWidget*, gpointer self) { static_cast<LabelPeer*>(self)->ApplyCursor(); }

void LabelPeer::Mapped(GtkWidget*, gpointer self) { static_cast<LabelPeer*>(self)->ApplyLink(); }

// The area's own window carries the pointer shape, so the hand shows exactly
// where the label takes clicks.
void LabelPeer::ApplyCursor() {
  GtkWidget* widget = area_.get();
  GdkWindow* window = gtk_widget_get_window(widget);
  if (window == nullptr) return;
  GdkCursor* cursor = nullptr;
  if (label_.Cursor == TCursor::crHandPoint)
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
  // An underlined font is underlined when drawn (Draw); the marks of "&" here.
  if (!label_.Font.Underline) {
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
    pango_layout_get_pixel_size(layout, &text_width, nullptr);
    // A right-aligned label keeps its right edge as its width follows the text.
    if (label_.RightAligned) left = label_.Left() + label_.Width() - text_width;
    width = text_width;
    if (label_.MultiLine) height = pango_layout_get_line_count(layout) * Rows().pitch;
  }
  g_object_unref(layout);
  shown_ = TRect{left, label_.Top(), left + width, label_.Top() + height};
  SyncPlacement(label_, area_.get(), left, width, height);
  SyncAccessibleName();
  ApplyLink();
  ApplyCursor();
  gtk_widget_queue_draw(area_.get());
}

// Line by line, each a whole line distance below the one before, and an
// underlined font's underline on whole rows under each line's text.
gboolean LabelPeer::Draw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  const LabelPeer& peer = *static_cast<LabelPeer*>(self);
  const TLabel& label = peer.label_;
  cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget));
  cairo_clip(cr);
  PangoLayout* layout = peer.CreateLayout();
  int layout_width = 0;
  pango_layout_get_pixel_size(layout, &layout_width, nullptr);
  const int left = label.RightAligned ? gtk_widget_get_allocated_width(widget) - layout_width : 0;
  const FontRows& rows = peer.Rows();
  const Rgb color = ResolveColor(label.Font.Color, &label);
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);

  PangoLayoutIter* lines = pango_layout_get_iter(layout);
  const int first_baseline = PANGO_PIXELS(pango_layout_iter_get_baseline(lines));
  int index = 0;
  do {
    PangoRectangle extent;
    pango_layout_iter_get_line_extents(lines, nullptr, &extent);
    const int x = left + PANGO_PIXELS(extent.x);
    const int baseline = first_baseline + index * rows.pitch;
    cairo_move_to(cr, x, baseline);
    pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(lines));
    if (label.Font.Underline && extent.width > 0) {
      cairo_rectangle(cr, x, baseline + rows.underline.offset, PANGO_PIXELS(extent.width), rows.underline.thickness);
      cairo_fill(cr);
    }
    ++index;
  } while (pango_layout_iter_next_line(lines));
  pango_layout_iter_free(lines);
  g_object_unref(layout);
  return TRUE;
}

}  // namespace divozar::desktop
