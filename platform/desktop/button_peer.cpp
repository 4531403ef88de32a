#include "platform/desktop/button_peer.h"

#include <algorithm>

#include "platform/components/form.h"
#include "platform/desktop_helpers/mnemonics.h"

namespace divozar::desktop {

namespace {

// The theme's padding and least size would make a button larger than the
// form describes it.
constexpr const char* kCompactStyle = "button { min-height: 0; min-width: 0; padding: 0; }";

}  // namespace

SpeedButtonPeer::SpeedButtonPeer(TSpeedButton& button)
    : button_(button), widget_(gtk_button_new()), caption_(gtk_label_new(nullptr)) {
  AddWidgetStyle(widget_.get(), kCompactStyle);
  gtk_container_add(GTK_CONTAINER(widget_.get()), caption_);
  gtk_widget_show(caption_);
  g_signal_connect(widget_.get(), "clicked", G_CALLBACK(Clicked), this);
  PlaceInParent(button_, widget_.get());
}

void SpeedButtonPeer::Sync() {
  // A flat button shows its border only while the pointer is over it.
  gtk_button_set_relief(GTK_BUTTON(widget_.get()), button_.Flat ? GTK_RELIEF_NONE : GTK_RELIEF_NORMAL);
  // The caption as plain text: "&" marks the underlined character, nothing
  // else is interpreted.
  const MnemonicText shown = ParseMnemonics(button_.Caption());
  gtk_label_set_text(GTK_LABEL(caption_), shown.text.c_str());
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_family_new(button_.Font.Name.c_str()));
  pango_attr_list_insert(attributes, pango_attr_size_new_absolute(std::max(1, button_.Font.Height) * PANGO_SCALE));
  pango_attr_list_insert(attributes,
                         pango_attr_weight_new(button_.Font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
  // The caption in the font's colour, not the theme's (which greys a flat
  // button's text).
  const Rgb color = ResolveColor(button_.Font.Color, &button_);
  const auto channel = [](double value) { return static_cast<guint16>(value * 65535 + 0.5); };
  pango_attr_list_insert(attributes,
                         pango_attr_foreground_new(channel(color.red), channel(color.green), channel(color.blue)));
  for (const auto& [start, end] : shown.underlined) {
    PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    underline->start_index = static_cast<guint>(start);
    underline->end_index = static_cast<guint>(end);
    pango_attr_list_insert(attributes, underline);
  }
  gtk_label_set_attributes(GTK_LABEL(caption_), attributes);
  pango_attr_list_unref(attributes);
  gtk_widget_set_sensitive(widget_.get(), button_.Enabled());
  SyncPlacement(button_, widget_.get(), button_.Width());
}

void SpeedButtonPeer::Clicked(GtkButton*, gpointer self) { DeliverClick(static_cast<SpeedButtonPeer*>(self)->button_); }

}  // namespace divozar::desktop
