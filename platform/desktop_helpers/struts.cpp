/*
 * Geometry behind the desktop-toolbar and work-area code. Strut property values are read into
 * StrutPartial and written back by Values, and windows are matched to monitors by overlap or else
 * by distance. A monitor's work area is cut by every strut that reaches into it, and a toolbar's
 * strip is fitted to that area before ToolbarStrut turns it into the strut that reserves it. Strut
 * edge ranges are inclusive while rectangles end exclusive, and the helpers keep the two apart.
 */
#include "platform/desktop_helpers/struts.h"

#include <algorithm>
#include <climits>

#include "platform/system/shell.h"

namespace divozar {

namespace {

// The first range is a strut's inclusive one, the second a monitor's half-open one: a strut over y
// 0..767 misses a monitor spanning 768 to 1536, since 768 <= 767 fails.
bool RangesOverlap(long first_start, long first_end_inclusive, long second_start, long second_end_exclusive) {
  return first_start < second_end_exclusive && second_start <= first_end_inclusive;
}

long long OverlapArea(const TRect& a, const TRect& b) {
  const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return (width > 0 && height > 0) ? width * height : 0;
}

long long Gap(int low_end, int high_start) { return high_start > low_end ? high_start - low_end : 0; }

// Each axis adds the gap on whichever side the window lies, and nothing where the ranges overlap
// on it: a monitor 0..1024 and a window from x 1100 give dx 76.
long long DistanceSquared(const TRect& a, const TRect& b) {
  const long long dx = std::max(Gap(a.right, b.left), Gap(b.right, a.left));
  const long long dy = std::max(Gap(a.bottom, b.top), Gap(b.bottom, a.top));
  return dx * dx + dy * dy;
}

}  // namespace

std::array<long, 12> StrutPartial::Values() const {
  return {left,          right,       top,         bottom,    left_start_y,   left_end_y,
          right_start_y, right_end_y, top_start_x, top_end_x, bottom_start_x, bottom_end_x};
}

std::optional<StrutPartial> StrutFromValues(const std::vector<long>& v, int root_width, int root_height) {
  StrutPartial s;
  if (v.size() == 12) {
    s.left = v[0], s.right = v[1], s.top = v[2], s.bottom = v[3];
    s.left_start_y = v[4], s.left_end_y = v[5], s.right_start_y = v[6], s.right_end_y = v[7];
    s.top_start_x = v[8], s.top_end_x = v[9], s.bottom_start_x = v[10], s.bottom_end_x = v[11];
    return s;
  }
  if (v.size() == 4) {
    s.left = v[0], s.right = v[1], s.top = v[2], s.bottom = v[3];
    // The older strut spans whole edges, so its ranges run from 0 (the default) to the last row or
    // column, e.g. 1079 on a root 1080 high.
    s.left_end_y = s.right_end_y = root_height - 1;
    s.top_end_x = s.bottom_end_x = root_width - 1;
    return s;
  }
  return std::nullopt;
}

int MonitorIndexFor(const std::vector<TRect>& monitors, const TRect& window) {
  int best = -1;
  long long best_area = 0;
  for (int i = 0; i < static_cast<int>(monitors.size()); ++i) {
    const long long area = OverlapArea(monitors[i], window);
    // The comparison is strict, so a tie keeps the lower index and a window that covers no monitor
    // leaves best at -1.
    if (area > best_area) best = i, best_area = area;
  }
  if (best >= 0) return best;
  // Only when no monitor overlaps at all: the smallest squared distance wins, again the first on a
  // tie.
  long long best_distance = LLONG_MAX;
  for (int i = 0; i < static_cast<int>(monitors.size()); ++i) {
    const long long distance = DistanceSquared(monitors[i], window);
    if (distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

TRect MonitorWorkArea(const TRect& monitor, const std::vector<StrutPartial>& struts, int root_width, int root_height) {
  TRect work = monitor;
  for (const StrutPartial& s : struts) {
    // Each strip counts only where it covers part of this monitor's edge range
    // and reaches into the monitor.
    if (s.left > monitor.left && RangesOverlap(s.left_start_y, s.left_end_y, monitor.top, monitor.bottom))
      work.left = std::max<long>(work.left, std::min<long>(s.left, monitor.right));
    // A right strip's inner edge lies at root_width - right. With a root 3840 wide and a strut of
    // 40, a monitor from 1920 to 3840 ends its work area at 3800, while one from 0 to 1920 is
    // untouched because 3800 is not below 1920.
    if (s.right > 0 && root_width - s.right < monitor.right &&
        RangesOverlap(s.right_start_y, s.right_end_y, monitor.top, monitor.bottom))
      work.right = std::min<long>(work.right, std::max<long>(root_width - s.right, monitor.left));
    if (s.top > monitor.top && RangesOverlap(s.top_start_x, s.top_end_x, monitor.left, monitor.right))
      work.top = std::max<long>(work.top, std::min<long>(s.top, monitor.bottom));
    if (s.bottom > 0 && root_height - s.bottom < monitor.bottom &&
        RangesOverlap(s.bottom_start_x, s.bottom_end_x, monitor.left, monitor.right))
      work.bottom = std::min<long>(work.bottom, std::max<long>(root_height - s.bottom, monitor.top));
  }
  // Struts from opposite sides can cross, and the area then collapses to zero width or height
  // instead of turning negative.
  if (work.right < work.left) work.right = work.left;
  if (work.bottom < work.top) work.bottom = work.top;
  return work;
}

// Width comes from the work area and height from the request, with a negative height clamped to 0.
// For the bottom edge, a request 68 high and a work area 0,0,1024,738 give 0,670,1024,738.
TRect FitToolbarRect(const TRect& requested, unsigned edge, const TRect& work_area) {
  const int height = std::max(0, requested.Height());
  TRect fitted{work_area.left, requested.top, work_area.right, requested.bottom};
  if (edge == ABE_TOP) {
    fitted.top = work_area.top;
    fitted.bottom = work_area.top + height;
  } else if (edge == ABE_BOTTOM) {
    fitted.bottom = work_area.bottom;
    fitted.top = work_area.bottom - height;
  }
  return fitted;
}

StrutPartial ToolbarStrut(const TRect& strip, unsigned edge, int root_height, const std::vector<TRect>& monitors) {
  StrutPartial s;
  if (strip.Width() <= 0 || strip.Height() <= 0) return s;
  const TRect reserved = edge == ABE_TOP ? TRect{strip.left, 0, strip.right, strip.bottom}
                                         : TRect{strip.left, strip.top, strip.right, root_height};
  for (const TRect& monitor : monitors)
    if (OverlapArea(monitor, reserved) > 0 && OverlapArea(monitor, strip) == 0) return s;
  if (edge == ABE_TOP) {
    s.top = std::max(0, strip.bottom);
    s.top_start_x = strip.left;
    // End coordinates are inclusive, hence right - 1, and the top strut's size is the strip's
    // bottom, counted from the root's top edge.
    s.top_end_x = strip.right - 1;
  } else if (edge == ABE_BOTTOM) {
    // The bottom size counts from the root's bottom edge: a root 1536 high and a strip from y 700
    // give 836.
    s.bottom = std::max(0, root_height - strip.top);
    s.bottom_start_x = strip.left;
    s.bottom_end_x = strip.right - 1;
  }
  return s;
}

}  // namespace divozar
