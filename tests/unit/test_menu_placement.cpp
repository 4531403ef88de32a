/*
 * Checks how MenuOrigin places a menu's top-left corner for a point on a monitor rectangle given
 * as left, top, right and bottom. The menu goes at the point while it fits down and right. On each
 * axis where it overflows, it ends at the point instead. Where it fits on neither side, it starts
 * at the monitor's corner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop_helpers/menu_placement.h"

namespace divozar {
namespace {

TEST(MenuOrigin, AtThePointFlippedOrPushedOntoItsMonitor) {
  const TRect primary{0, 0, 1024, 768};
  const TRect right_of_it{1024, 0, 2304, 1024};
  struct Case {
    const char* what;
    TPoint point;
    TRect monitor;
    TPoint expected;  // for a menu of 200 x 100
  };
  // A menu that ends exactly on the monitor's edge still fits: 824 + 200 = 1024 stays, while 1011
  // + 200 overflows and opens at 1011 - 200 = 811.
  const std::vector<Case> cases = {
      {"room down and right", {300, 200}, primary, {300, 200}},
      {"inside a strip at the top: it stays there", {400, 12}, primary, {400, 12}},
      {"just fits on the right", {824, 200}, primary, {824, 200}},
      {"near the right edge: opens left", {1011, 12}, primary, {811, 12}},
      {"near the bottom edge: opens up", {300, 740}, primary, {300, 640}},
      {"in the bottom right corner: up and left", {1020, 760}, primary, {820, 660}},
      {"on the second monitor, near its left edge", {1030, 1000}, right_of_it, {1030, 900}},
      {"near the shared edge: stays on the primary", {1000, 100}, primary, {800, 100}},
  };
  for (const Case& c : cases) {
    const TPoint origin = MenuOrigin(c.point, 200, 100, c.monitor);
    EXPECT_EQ(origin.x, c.expected.x) << c.what;
    EXPECT_EQ(origin.y, c.expected.y) << c.what;
  }
}

TEST(MenuOrigin, LargerThanEitherSideIsPushedOntoTheMonitor) {
  // Fits neither after nor before the point: it starts at the monitor's
  // corner, the same as a menu larger than the monitor.
  const TRect small{1000, 500, 1300, 700};
  // 1150 + 200 passes the right edge at 1300 and 1150 - 200 falls left of 1000, so x becomes 1000;
  // y likewise fails both ways and becomes 500.
  EXPECT_EQ(MenuOrigin({1150, 600}, 200, 150, small), (TPoint{1000, 500}));
  EXPECT_EQ(MenuOrigin({1150, 600}, 400, 300, small), (TPoint{1000, 500}));
}

}  // namespace
}  // namespace divozar
