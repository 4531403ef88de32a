#pragma once
// The desktop-toolbar service on an EWMH window manager: a dock window with a
// strut that reserves its strip of one monitor.
#include "platform/desktop/x11_screen.h"
#include "platform/system/shell.h"

namespace divozar::desktop {

class X11Toolbars : public DesktopToolbars {
 public:
  explicit X11Toolbars(X11Screen& screen) : screen_(screen) {}
  unsigned AppBarMessage(TAppBarMessage message, APPBARDATA& data) override;

 private:
  unsigned Register(const APPBARDATA& data);
  void Fit(APPBARDATA& data);
  void Reserve(const APPBARDATA& data);
  void Release(const APPBARDATA& data);
  X11Screen& screen_;
};

}  // namespace divozar::desktop
