/*
 * Converts rectangles between logical and device pixels, and every function here treats a scale
 * below 1 as 1. Logical to device multiplies each edge; device to logical rounds the edges
 * inwards. Two variants snap edges to a known device edge, so the rounding leaves no gap at a
 * monitor's or area's border.
 */
#include "platform/desktop_helpers/device_pixels.h"

#include <algorithm>

namespace divozar {

namespace {

// Division that rounds towards minus and plus infinity, for coordinates left
// of or above the origin too.
int FloorDiv(int value, int scale) { return value >= 0 ? value / scale : -((-value + scale - 1) / scale); }
// Worked through: FloorDiv(-7, 2) = -((7 + 1) / 2) = -4, and CeilDiv(7, 2) = -FloorDiv(-7, 2) = 4.
int CeilDiv(int value, int scale) { return -FloorDiv(-value, scale); }

}  // namespace

int UsableWindowScale(int reported) { return reported >= 1 ? reported : 1; }

TRect ToDevicePixels(const TRect& logical, int scale) {
  scale = UsableWindowScale(scale);
  return {logical.left * scale, logical.top * scale, logical.right * scale, logical.bottom * scale};
}

TRect MonitorToDevicePixels(const TRect& logical, int root_width, int root_height, int scale) {
  scale = UsableWindowScale(scale);
  TRect device = ToDevicePixels(logical, scale);
  // Example: root width 2561, scale 2 and a GDK width of 1280 give right = 2560. The gap of 1 is
  // less than the scale, so right becomes 2561; a gap of the scale or more is kept.
  if (device.right < root_width && root_width - device.right < scale) device.right = root_width;
  if (device.bottom < root_height && root_height - device.bottom < scale) device.bottom = root_height;
  return device;
}

TRect ToLogicalPixels(const TRect& device, int scale) {
  scale = UsableWindowScale(scale);
  // Example: device edges 3..9 at scale 2 give left ceil(3/2) = 2 and right floor(9/2) = 4, i.e.
  // device 4..8, which lies inside 3..9.
  TRect logical{CeilDiv(device.left, scale), CeilDiv(device.top, scale), FloorDiv(device.right, scale),
                FloorDiv(device.bottom, scale)};
  // An area narrower than one logical pixel keeps no room, not a negative one.
  logical.right = std::max(logical.right, logical.left);
  logical.bottom = std::max(logical.bottom, logical.top);
  return logical;
}

TRect ToDevicePixelsWithin(const TRect& logical, const TRect& device_area, int scale) {
  TRect device = ToDevicePixels(logical, scale);
  // The area is rounded the same way WorkAreaFor rounds it, so a rectangle fitted to that work
  // area matches its logical edges exactly.
  const TRect area = ToLogicalPixels(device_area, scale);
  if (logical.left == area.left) device.left = device_area.left;
  if (logical.top == area.top) device.top = device_area.top;
  if (logical.right == area.right) device.right = device_area.right;
  if (logical.bottom == area.bottom) device.bottom = device_area.bottom;
  return device;
}

}  // namespace divozar
