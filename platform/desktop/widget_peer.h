#pragma once
// The GTK side shared by every peer: the widget that stands for the control
// in its parent's container, and the container that holds its own children.
#include <gtk/gtk.h>

#include "platform/components/controls.h"

namespace divozar::desktop {

class WidgetPeer {
 public:
  virtual ~WidgetPeer() = default;
  // The container children are placed in (by their Left and Top), or nullptr.
  virtual GtkWidget* ChildContainer() { return nullptr; }
};

// Owns one widget: holds a reference from creation and destroys it with the peer.
class OwnedWidget {
 public:
  explicit OwnedWidget(GtkWidget* widget);
  ~OwnedWidget();
  OwnedWidget(const OwnedWidget&) = delete;
  OwnedWidget& operator=(const OwnedWidget&) = delete;
  GtkWidget* get() const { return widget_; }

 private:
  GtkWidget* widget_;
};

// Puts a control's widget into its parent's container; a control without a
// parent peer keeps it unplaced.
void PlaceInParent(TControl& control, GtkWidget* widget);

// Moves and sizes the widget as the control's bounds say and shows or hides it.
// `width` may differ from the control's (a label sized to its text).
void SyncPlacement(TControl& control, GtkWidget* widget, int width);
// The same at a given left and with a given size (a label sized to its text).
void SyncPlacement(TControl& control, GtkWidget* widget, int left, int width, int height);

// Styles one widget with the given CSS, over the theme's own rules.
void AddWidgetStyle(GtkWidget* widget, const char* css);

// An RGB colour with components from 0 to 1.
struct Rgb {
  double red = 0, green = 0, blue = 0;
};

// The colour a control's colour integer stands for; system colours resolve to
// their usual values and clParent to the parent panel's colour.
Rgb ResolveColor(TColor color, const TControl* control);

}  // namespace divozar::desktop
