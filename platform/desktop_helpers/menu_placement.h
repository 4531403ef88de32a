#pragma once
// Where a pop-up menu opens for a point of the screen, as the system that the
// bar first ran on places it: the menu's corner at the point, over any strip
// that toolbars reserve, on the monitor that holds the point.
#include "platform/system/geometry.h"

namespace divozar {

// The top-left corner of a menu of `width` x `height` opened at `point` on
// `monitor`: it opens down and right of the point, up or left of it where it
// would leave the monitor that way, and is pushed back onto the monitor when
// it fits on neither side.
TPoint MenuOrigin(TPoint point, int width, int height, const TRect& monitor);

}  // namespace divozar
