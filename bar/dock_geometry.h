#pragma once
// The rectangles of a docking, apart from the shell that grants them.
#include <cstdint>

#include "platform/system/geometry.h"

namespace divozar {

// Height of the docked bar.
inline constexpr int kDockedHeight = 64;

// The toolbar edge for a stored docking edge: 1 is the top, anything else the
// bottom.
unsigned DockEdgeFor(std::uint8_t barpos);

// The stored docking edge that the position command moves to.
std::uint8_t ToggledDockingEdge(std::uint8_t barpos);

// The value kept in the settings for a toolbar edge: 1 top, 2 bottom.
std::int32_t StoredDockingEdge(unsigned edge);

// The strip asked of the shell: the full width of the work area, `height`
// high, along the given edge.
TRect RequestedDockRect(unsigned edge, const TRect& work_area, int height);

// Where the bar goes in the strip the shell granted: the granted corner, as
// wide as the primary monitor, the docked height high.
TRect DockedWindowRect(const TRect& granted, int primary_width);

}  // namespace divozar
