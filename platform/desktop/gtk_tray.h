#pragma once
// The notification area through the freedesktop system-tray protocol
// (XEmbed), spoken by GTK's status icon. The status icon docks again by
// itself when a new tray host takes the manager selection.
#include "platform/system/tray.h"

namespace divozar::desktop {

class GtkTray : public TrayService {
 public:
  std::unique_ptr<TrayIconPeer> AddIcon(const TPicture& icon, TrayIconEvents& events) override;
  int DoubleClickTime() override;
};

}  // namespace divozar::desktop
