#include "platform/desktop_helpers/page_zoom.h"

#include <cmath>

namespace divozar {

namespace {
constexpr double kLayoutResolution = 96.0;  // the density the pages and the bar are made for
}  // namespace

double PaneZoomLevel(double resolution) {
  if (!std::isfinite(resolution) || resolution <= 0.0) return 1.0;
  return kLayoutResolution / resolution;
}

}  // namespace divozar
