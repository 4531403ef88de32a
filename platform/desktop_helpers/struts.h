#pragma once
// Work areas and desktop-toolbar strips as the window manager's struts
// describe them. Pure geometry: the X11 side only reads and writes what
// these functions take and return.
#include <array>
#include <optional>
#include <vector>

#include "platform/system/geometry.h"

namespace divozar {

// A reserved strip along each edge of the root window, with the range of the
// edge it covers (start and end inclusive), in the order of the property.
struct StrutPartial {
  long left = 0, right = 0, top = 0, bottom = 0;
  long left_start_y = 0, left_end_y = 0;
  long right_start_y = 0, right_end_y = 0;
  long top_start_x = 0, top_end_x = 0;
  long bottom_start_x = 0, bottom_end_x = 0;

  std::array<long, 12> Values() const;
  // The four leading values of the older, whole-edge strut.
  std::array<long, 4> EdgeValues() const { return {left, right, top, bottom}; }
  bool operator==(const StrutPartial&) const = default;
};

// Reads a strut property: 12 values are a partial strut, 4 values the older
// strut that spans whole edges of a root window of the given size; anything
// else is no strut.
std::optional<StrutPartial> StrutFromValues(const std::vector<long>& values, int root_width, int root_height);

// The monitor that holds the largest part of `window`; the nearest one when it
// lies on none. -1 when there are no monitors.
int MonitorIndexFor(const std::vector<TRect>& monitors, const TRect& window);

// A monitor's area less what the struts reserve of it.
TRect MonitorWorkArea(const TRect& monitor, const std::vector<StrutPartial>& struts, int root_width, int root_height);

// A toolbar's strip at the top or bottom edge, as high as asked, fitted into
// the work area.
TRect FitToolbarRect(const TRect& requested, unsigned edge, const TRect& work_area);

// The strut that reserves a toolbar's strip at the top or bottom edge. A
// strut counts from the root window's edge, so it reserves everything between
// that edge and the strip too: when that would reach a monitor the strip does
// not lie on (a strip at the bottom of the upper of two stacked monitors), no
// strut can say it and none is given.
StrutPartial ToolbarStrut(const TRect& strip, unsigned edge, int root_height, const std::vector<TRect>& monitors);

}  // namespace divozar
