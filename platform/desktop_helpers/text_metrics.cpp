#include "platform/desktop_helpers/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace divozar {

namespace {
// Font metrics come in fractions of 1/1024 px: a sum that is whole up to that
// is whole.
constexpr double kSlack = 1.0 / 1024;
}  // namespace

int LinePitch(double ascent, double descent) {
  return std::max(1, static_cast<int>(std::ceil(std::max(0.0, ascent) + std::max(0.0, descent) - kSlack)));
}

UnderlineRows UnderlineBelow(double position, double thickness) {
  UnderlineRows rows;
  rows.thickness = std::max(1, static_cast<int>(std::lround(thickness)));
  // Never above the baseline, through the letters.
  rows.offset = std::max(0, static_cast<int>(std::lround(-position)));
  return rows;
}

}  // namespace divozar
