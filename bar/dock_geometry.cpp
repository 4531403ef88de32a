#include "bar/dock_geometry.h"

#include "platform/system/shell.h"

namespace divozar {

unsigned DockEdgeFor(std::uint8_t barpos) { return barpos == 1 ? ABE_TOP : ABE_BOTTOM; }

std::uint8_t ToggledDockingEdge(std::uint8_t barpos) { return barpos == 1 ? 2 : 1; }

std::int32_t StoredDockingEdge(unsigned edge) { return edge == ABE_TOP ? 1 : 2; }

TRect RequestedDockRect(unsigned edge, const TRect& work_area, int height) {
  if (edge == ABE_TOP) return {work_area.left, work_area.top, work_area.right, work_area.top + height};
  return {work_area.left, work_area.bottom - height, work_area.right, work_area.bottom};
}

TRect DockedWindowRect(const TRect& granted, int primary_width) {
  return {granted.left, granted.top, granted.left + primary_width, granted.top + kDockedHeight};
}

}  // namespace divozar
