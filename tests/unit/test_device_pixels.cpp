/*
 * Checks the integer-scale conversions between logical and device pixels. One way is plain
 * multiplication; the other way is division that rounds each edge inward. Two further conversions
 * stretch an edge to a known outer edge that the scaled value falls short of. Non-positive scales
 * count as 1 throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop_helpers/device_pixels.h"

namespace divozar {
namespace {

// Comparing text rather than rectangles makes a failing case print all four edges.
std::string Text(const TRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(DevicePixels, ScaleThatTheToolkitReports) {
  EXPECT_EQ(UsableWindowScale(1), 1);
  EXPECT_EQ(UsableWindowScale(2), 2);
  EXPECT_EQ(UsableWindowScale(3), 3);
  // Zero and negative scales fall back to 1, and the scale-0 conversion case below behaves as
  // scale 1.
  EXPECT_EQ(UsableWindowScale(0), 1);
  EXPECT_EQ(UsableWindowScale(-2), 1);
}

TEST(DevicePixels, LogicalToDeviceAndBack) {
  struct Case {
    const char* what;
    int scale;
    TRect logical;
    TRect device;
  };
  const std::vector<Case> cases = {
      {"scale 1 changes nothing", 1, {0, 700, 1024, 764}, {0, 700, 1024, 764}},
      {"the bar at the bottom at scale 2", 2, {0, 700, 1024, 764}, {0, 1400, 2048, 1528}},
      {"the first strip at the bottom at scale 2", 2, {0, 700, 1024, 768}, {0, 1400, 2048, 1536}},
      {"the bar at the top at scale 3", 3, {0, 0, 682, 64}, {0, 0, 2046, 192}},
      {"a monitor left of and above the origin", 2, {-640, -512, 0, 0}, {-1280, -1024, 0, 0}},
      {"a reported scale of 0 counts as 1", 0, {5, 6, 7, 8}, {5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(ToDevicePixels(c.logical, c.scale)), Text(c.device)) << c.what;
    // Each case also runs backwards: these rectangles are exact multiples, so dividing gives the
    // logical rectangle back.
    EXPECT_EQ(Text(ToLogicalPixels(c.device, c.scale)), Text(c.logical)) << c.what;
  }
}

// Division rounds left and top up and right and bottom down, so the logical rectangle stays inside
// the device one. For example, 45/2 = 22.5 gives top 23, 1491/2 = 745.5 gives bottom 745, and
// -1281/2 = -640.5 gives left -640. Where rounding crosses over, as 4/3 up to 2 and 5/3 down to 1,
// right and bottom end at left and top.
TEST(DevicePixels, AWorkAreaInLogicalPixelsLiesInsideTheDevicePixels) {
  struct Case {
    const char* what;
    int scale;
    TRect device;
    TRect logical;
  };
  const std::vector<Case> cases = {
      {"a 2048 x 1536 screen at scale 2 with the first strip", 2, {0, 0, 2048, 1400}, {0, 0, 1024, 700}},
      {"a panel of 45 device pixels at the top moves the top down", 2, {0, 45, 2048, 1536}, {0, 23, 1024, 768}},
      {"and one at the bottom moves the bottom up", 2, {0, 0, 2048, 1491}, {0, 0, 1024, 745}},
      {"odd edges on every side at scale 3", 3, {1, 2, 2048, 1535}, {1, 1, 682, 511}},
      {"left of and above the origin", 2, {-1281, -1023, -1, 1}, {-640, -511, -1, 0}},
      {"narrower than a logical pixel keeps no room", 3, {4, 4, 5, 5}, {2, 2, 2, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(ToLogicalPixels(c.device, c.scale)), Text(c.logical)) << c.what;
}

// A right or bottom edge whose logical value is the root size divided by the scale, rounded down,
// reaches the root edge. For example, 5120/3 rounds to 1706, and 1706*3 = 5118 becomes 5120. The
// left monitor's 682 is not 4096/3, so it stays at 2046.
TEST(DevicePixels, AMonitorReachesTheRootEdgesThatTheToolkitCutOff) {
  struct Case {
    const char* what;
    int scale;
    TRect logical;
    int root_width, root_height;
    TRect device;
  };
  const std::vector<Case> cases = {
      {"a multiple of the scale", 2, {0, 0, 1024, 768}, 2048, 1536, {0, 0, 2048, 1536}},
      {"2048 x 1536 at scale 3", 3, {0, 0, 682, 512}, 2048, 1536, {0, 0, 2048, 1536}},
      {"5120 x 2881 at scale 3", 3, {0, 0, 1706, 960}, 5120, 2881, {0, 0, 5120, 2881}},
      {"a left monitor keeps its right edge", 3, {0, 0, 682, 512}, 4096, 1536, {0, 0, 2046, 1536}},
      {"scale 1 changes nothing", 1, {1024, 0, 2304, 1024}, 2304, 1024, {1024, 0, 2304, 1024}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(MonitorToDevicePixels(c.logical, c.root_width, c.root_height, c.scale)), Text(c.device)) << c.what;
  }
}

// An edge that matches the area's edge, once the area is converted inward, takes the area's device
// edge. For example, area bottom 1491 converts to 745; the strip bottom 745 would scale to 1490
// and is given 1491 instead. Other edges are only multiplied.
TEST(DevicePixels, AStripWithinAnAreaTakesTheAreasOwnEdges) {
  struct Case {
    const char* what;
    int scale;
    TRect logical;
    TRect device_area;
    TRect device;
  };
  const std::vector<Case> cases = {
      {"at scale 2 nothing is left over", 2, {0, 700, 1024, 768}, {0, 0, 2048, 1536}, {0, 1400, 2048, 1536}},
      {"a strip across 2048 at scale 3 spans all of it", 3, {0, 0, 682, 68}, {0, 0, 2048, 1536}, {0, 0, 2048, 204}},
      {"a strip above a panel of 45 device pixels", 2, {0, 677, 1024, 745}, {0, 0, 2048, 1491}, {0, 1354, 2048, 1491}},
      {"a strip below one at the top", 2, {0, 23, 1024, 91}, {0, 45, 2048, 1536}, {0, 45, 2048, 182}},
      {"a strip off the area's edges is only scaled", 2, {10, 100, 500, 164}, {0, 0, 2048, 1536}, {20, 200, 1000, 328}},
      {"scale 1 changes nothing", 1, {0, 670, 1024, 738}, {0, 0, 1024, 738}, {0, 670, 1024, 738}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(ToDevicePixelsWithin(c.logical, c.device_area, c.scale)), Text(c.device)) << c.what;
  }
}

}  // namespace
}  // namespace divozar
