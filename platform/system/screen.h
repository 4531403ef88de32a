#pragma once
// Monitors and the pointer.
#include <optional>

#include "platform/system/geometry.h"
#include "platform/system/shell.h"

namespace divozar {

// Monitors, widths and work areas are in the logical pixels the forms are
// laid out in: a screen scaled by 2 for high density has half as many of them
// as it has device pixels each way.
class Screen {
 public:
  virtual ~Screen() = default;
  // Width of the primary monitor in pixels.
  virtual int PrimaryWidth() = 0;
  // The desktop: the smallest rectangle that holds every monitor.
  virtual TRect DesktopRect() = 0;
  // The work area of the monitor that holds the largest part of `window`, or
  // the nearest monitor when it lies on none.
  virtual TRect WorkAreaFor(const TRect& window) = 0;
  // The pointer in screen coordinates (only its changes count, so the
  // desktop gives the X server's device pixels); nothing when the query fails
  // (the pointer is not on the bar's screen).
  virtual std::optional<TPoint> GetCursorPos() = 0;

  // The top-level window of this program under the pointer and the
  // pointer's place in its client area; nothing when the pointer is over
  // another program's window, the desktop, or off the screen.
  struct PointerOver {
    THandle window = 0;
    TPoint client;
  };
  virtual std::optional<PointerOver> WindowUnderPointer() = 0;
};

}  // namespace divozar
