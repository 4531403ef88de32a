#pragma once
// A label's peer: one line of text (or, for a multi-line label, its lines)
// with "&" marks, cut at its edges; an auto-sized label is as large as its
// text and takes the pointer only there.
#include <optional>
#include <string>

#include "platform/components/controls.h"
#include "platform/desktop/widget_peer.h"
#include "platform/desktop_helpers/text_metrics.h"

namespace divozar::desktop {

class LabelPeer : public ControlPeer, public WidgetPeer {
 public:
  explicit LabelPeer(TLabel& label);
  ~LabelPeer() override;
  void Sync() override;
  std::optional<TRect> ShownRect() const override { return shown_; }

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static void Realized(GtkWidget* widget, gpointer self);
  static void Mapped(GtkWidget* widget, gpointer self);
  void ApplyCursor();
  // A label that takes clicks reads as a link whose action clicks it. The
  // click handler is a plain field, set after the peer is made: it is looked
  // at again when the label comes on screen.
  void ApplyLink();
  PangoLayout* CreateLayout() const;
  // The line distance and underline of the label's font, from its unhinted
  // metrics; measured again only when the font changes.
  struct FontRows {
    int pitch = 13;
    UnderlineRows underline;
  };
  const FontRows& Rows() const;
  void SyncAccessibleName();
  TLabel& label_;
  OwnedWidget area_;
  std::optional<TRect> shown_;  // where the label shows in its parent
  mutable std::optional<TFont> rows_font_;
  mutable FontRows rows_;
  std::string accessible_text_;
  bool accessible_named_ = false;
};

}  // namespace divozar::desktop
