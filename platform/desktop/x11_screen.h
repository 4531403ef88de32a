#pragma once
// Monitors, work areas and the pointer, from GDK's monitors and the struts
// that other windows reserve. Monitors, work areas and widths are in the
// logical pixels the forms are laid out in; the root window's size, the
// struts and the pointer are the X server's device pixels.
#include <vector>

#include "platform/desktop_helpers/struts.h"
#include "platform/system/screen.h"

namespace divozar::desktop {

class X11Screen : public Screen {
 public:
  int PrimaryWidth() override;
  TRect DesktopRect() override;
  TRect WorkAreaFor(const TRect& window) override;
  std::optional<TPoint> GetCursorPos() override;
  std::optional<PointerOver> WindowUnderPointer() override;

  // The work area of the monitor that holds the largest part of `window`
  // (logical pixels), in device pixels.
  TRect DeviceWorkAreaFor(const TRect& window);
  // Every monitor of the X server, in device pixels, as the window manager
  // applies struts to them: also those that the toolkit leaves out (a part
  // of a screen set up as a monitor of its own, without an output).
  std::vector<TRect> DeviceMonitors() const;
  int RootWidth() const;
  int RootHeight() const;
  // Device pixels to a logical one: the window scale of the screen.
  int Scale() const;

 private:
  // The root window in logical pixels.
  TRect RootRect() const;
  // The struts of every managed window but this process's own.
  std::vector<StrutPartial> OtherStruts() const;
};

}  // namespace divozar::desktop
