#pragma once
// A screen scaled for high density (a window scale of 2 or 3) counts two
// kinds of pixels: the forms are laid out, placed and sized in logical pixels,
// while the X server, the struts and other programs' windows count device
// pixels, `scale` of them to a logical one along each axis. The desktop face
// converts between the two here, and only here.
#include "platform/system/geometry.h"

namespace divozar {

// The scale the toolkit reports, or 1 when it reports none that makes sense.
int UsableWindowScale(int reported);

// The device pixels that a rectangle of logical pixels covers.
TRect ToDevicePixels(const TRect& logical, int scale);

// A monitor that the toolkit gives in logical pixels, in device pixels. The
// toolkit drops what is left over when a monitor's size is not a multiple of
// the scale; where that leaves a gap to the root window's right or bottom
// edge, the monitor reaches to that edge again.
TRect MonitorToDevicePixels(const TRect& logical, int root_width, int root_height, int scale);

// The largest rectangle of logical pixels that lies wholly inside a rectangle
// of device pixels: edges that fall inside a logical pixel are moved inwards,
// so a work area never takes in part of a strip that another window reserved.
TRect ToLogicalPixels(const TRect& device, int scale);

// The device pixels of a rectangle of logical pixels that lies in an area
// known in device pixels: an edge on the area's edge (as ToLogicalPixels gives
// it) goes to the area's own edge, so a strip across a monitor whose size is
// not a multiple of the scale still spans all of it.
TRect ToDevicePixelsWithin(const TRect& logical, const TRect& device_area, int scale);

}  // namespace divozar
