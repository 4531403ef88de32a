/*
 * Checks that PaneZoomLevel divides 96 by the font resolution, so 192 gives 0.5 and 48 gives 2.0,
 * and that non-positive, NaN and infinite resolutions give 1.0.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/desktop_helpers/page_zoom.h"

namespace divozar {
namespace {

TEST(PaneZoomLevel, UndoesTheFontResolution) {
  struct Case {
    double resolution;
    double zoom;
  };
  const std::vector<Case> cases = {
      {96, 1.0},
      {192, 0.5},
      {144, 96.0 / 144},
      {288, 96.0 / 288},
      {48, 2.0},
      // Unknown resolutions leave the engine's zoom alone.
      {-1, 1.0},
      {0, 1.0},
      {std::numeric_limits<double>::quiet_NaN(), 1.0},
      {std::numeric_limits<double>::infinity(), 1.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PaneZoomLevel(c.resolution), c.zoom) << c.resolution;
}

}  // namespace
}  // namespace divozar
