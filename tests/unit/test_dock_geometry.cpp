/*
 * Checks the docking arithmetic. It covers the strip asked for along the top or bottom of a work
 * area and the window rectangle taken from the granted strip. It also covers the mapping between
 * the stored bar position byte and the shell's edge constants.
 */
#include <gtest/gtest.h>

#include "bar/dock_geometry.h"
#include "platform/system/shell.h"

namespace divozar {
namespace {

struct StripCase {
  const char* name;
  unsigned edge;
  TRect work_area;
  int height;
  TRect expected;
};

// The strip keeps the work area's left and right and spans the height from the chosen edge. For
// example, a bottom of 738 with height 68 gives top 670.
TEST(DockGeometry, RequestedStripRunsAlongTheEdgeOfTheWorkArea) {
  const StripCase cases[] = {
      {"top, first docking with the described height", ABE_TOP, {0, 0, 1024, 738}, 68, {0, 0, 1024, 68}},
      {"bottom, first docking with the described height", ABE_BOTTOM, {0, 0, 1024, 738}, 68, {0, 670, 1024, 738}},
      {"bottom after an accepted docking", ABE_BOTTOM, {0, 0, 1024, 738}, 64, {0, 674, 1024, 738}},
      {"top below a panel at the top", ABE_TOP, {0, 30, 1024, 768}, 64, {0, 30, 1024, 94}},
      {"secondary monitor right of the primary", ABE_TOP, {1024, 0, 2304, 1024}, 64, {1024, 0, 2304, 64}},
      {"secondary monitor left of the primary", ABE_BOTTOM, {-1280, 0, 0, 1000}, 64, {-1280, 936, 0, 1000}},
  };
  for (const StripCase& c : cases) {
    EXPECT_EQ(RequestedDockRect(c.edge, c.work_area, c.height), c.expected) << c.name;
  }
}

// Only the granted left and top are used. The width is the primary width, and in every case the
// height is 64 whatever the strip's height: {10, 20} with 1280 gives right 1290 and bottom 84.
TEST(DockGeometry, BarTakesTheGrantedCornerAndThePrimaryWidth) {
  struct Case {
    TRect granted;
    int primary_width;
    TRect expected;
  } const cases[] = {
      {{0, 0, 1024, 68}, 1024, {0, 0, 1024, 64}},
      {{0, 670, 1024, 738}, 1024, {0, 670, 1024, 734}},
      // On a wider secondary monitor the bar stays as wide as the primary.
      {{1024, 0, 2304, 64}, 1024, {1024, 0, 2048, 64}},
      // A strip the shell moved or shrank still gives only its corner.
      {{10, 20, 500, 40}, 1280, {10, 20, 1290, 84}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DockedWindowRect(c.granted, c.primary_width), c.expected);
  }
}

// Stored value 1 is the top and every other value the bottom. Toggling therefore gives 2 from 1,
// and 1 from anything else, including 0 and 255.
TEST(DockGeometry, StoredEdgesMapToToolbarEdgesAndToggle) {
  struct Case {
    std::uint8_t barpos;
    unsigned edge;
    std::uint8_t toggled;
  } const cases[] = {
      {0, ABE_BOTTOM, 1}, {1, ABE_TOP, 2}, {2, ABE_BOTTOM, 1}, {3, ABE_BOTTOM, 1}, {255, ABE_BOTTOM, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DockEdgeFor(c.barpos), c.edge) << int(c.barpos);
    EXPECT_EQ(ToggledDockingEdge(c.barpos), c.toggled) << int(c.barpos);
  }
  EXPECT_EQ(StoredDockingEdge(ABE_TOP), 1);
  EXPECT_EQ(StoredDockingEdge(ABE_BOTTOM), 2);
}

}  // namespace
}  // namespace divozar
