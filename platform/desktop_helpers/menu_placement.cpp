#include "platform/desktop_helpers/menu_placement.h"

#include <algorithm>

namespace divozar {

namespace {

// One axis: after the point, else before it, else as far in as the range allows.
int Place(int point, int size, int low, int high) {
  int start = point + size <= high ? point : point - size;
  start = std::min(start, high - size);
  return std::max(start, low);
}

}  // namespace

TPoint MenuOrigin(TPoint point, int width, int height, const TRect& monitor) {
  return {Place(point.x, width, monitor.left, monitor.right), Place(point.y, height, monitor.top, monitor.bottom)};
}

}  // namespace divozar
