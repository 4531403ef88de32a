#pragma once
// Monitors and the pointer.
#include <optional>

#include "platform/system/geometry.h"
#include "platform/system/shell.h"

namespace divozar {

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
  // The pointer in screen coordinates; nothing when the query fails (the
  // pointer is not on the bar's screen).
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
