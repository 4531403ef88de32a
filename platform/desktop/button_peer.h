#pragma once
// The peer of a speed button: a GTK button, which screen readers already see
// as a push button named by its caption with "click" as its action.
#include "platform/components/controls.h"
#include "platform/desktop/widget_peer.h"

namespace divozar::desktop {

class SpeedButtonPeer : public ControlPeer, public WidgetPeer {
 public:
  explicit SpeedButtonPeer(TSpeedButton& button);
  void Sync() override;

 private:
  static void Clicked(GtkButton* widget, gpointer self);
  TSpeedButton& button_;
  OwnedWidget widget_;
  GtkWidget* caption_;  // owned by the button
};

}  // namespace divozar::desktop
