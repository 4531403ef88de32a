#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_helpers/struts.h"
#include "platform/system/shell.h"

namespace divozar {
namespace {

StrutPartial TopStrut(long height, long start_x, long end_x) {
  StrutPartial s;
  s.top = height, s.top_start_x = start_x, s.top_end_x = end_x;
  return s;
}

StrutPartial BottomStrut(long height, long start_x, long end_x) {
  StrutPartial s;
  s.bottom = height, s.bottom_start_x = start_x, s.bottom_end_x = end_x;
  return s;
}

StrutPartial LeftStrut(long width, long start_y, long end_y) {
  StrutPartial s;
  s.left = width, s.left_start_y = start_y, s.left_end_y = end_y;
  return s;
}

StrutPartial RightStrut(long width, long start_y, long end_y) {
  StrutPartial s;
  s.right = width, s.right_start_y = start_y, s.right_end_y = end_y;
  return s;
}

TEST(StrutFromValues, PartialWholeEdgeOrNothing) {
  const auto partial = StrutFromValues({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1024, 768);
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->Values(), (std::array<long, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

  // The older strut reserves along the whole edge of the root window.
  const auto whole = StrutFromValues({0, 0, 20, 30}, 1024, 768);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Values(), (std::array<long, 12>{0, 0, 20, 30, 0, 767, 0, 767, 0, 1023, 0, 1023}));

  EXPECT_EQ(StrutFromValues({}, 1024, 768), std::nullopt);
  EXPECT_EQ(StrutFromValues({1, 2, 3}, 1024, 768), std::nullopt);
  EXPECT_EQ(StrutFromValues(std::vector<long>(13, 0), 1024, 768), std::nullopt);
}

TEST(MonitorIndexFor, LargestShareElseNearest) {
  // A primary 1024x768 and, to its right, a 1280x1024 monitor.
  const std::vector<TRect> monitors = {{0, 0, 1024, 768}, {1024, 0, 2304, 1024}};
  struct Case {
    TRect window;
    int expected;
  };
  const std::vector<Case> cases = {
      {{61, 68, 1016, 136}, 0},     // the described place of the bar
      {{1100, 900, 2000, 964}, 1},  // below the primary's bottom, on the second
      {{900, 0, 1300, 64}, 1},      // straddles, more on the second
      {{824, 0, 1224, 64}, 0},      // straddles evenly: the first wins
      {{3000, 100, 3100, 200}, 1},  // off to the right: the nearest
      {{-500, 900, -400, 964}, 0},  // off to the lower left: the nearest
      {{100, 800, 200, 864}, 0},    // below the primary, nearer to it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonitorIndexFor(monitors, c.window), c.expected)
        << c.window.left << "," << c.window.top << " " << c.window.Width() << "x" << c.window.Height();
  }
  EXPECT_EQ(MonitorIndexFor({}, {0, 0, 10, 10}), -1);
}

TEST(MonitorWorkArea, StrutsThatReachTheMonitor) {
  const TRect primary{0, 0, 1024, 768};
  const TRect second{1024, 0, 2304, 1024};
  const int root_width = 2304, root_height = 1024;
  struct Case {
    std::string what;
    TRect monitor;
    std::vector<StrutPartial> struts;
    TRect expected;
  };
  const std::vector<Case> cases = {
      {"no struts", primary, {}, primary},
      {"taskbar 30 high below the primary", primary, {BottomStrut(root_height - 738, 0, 1023)}, {0, 0, 1024, 738}},
      {"the same taskbar leaves the second alone", second, {BottomStrut(root_height - 738, 0, 1023)}, second},
      {"taskbar below the second", second, {BottomStrut(30, 1024, 2303)}, {1024, 0, 2304, 994}},
      {"a strip at the top of both", primary, {TopStrut(20, 0, 2303)}, {0, 20, 1024, 768}},
      {"a strip at the top of the second only", primary, {TopStrut(64, 1024, 2303)}, primary},
      {"panel at the left of the primary", primary, {LeftStrut(48, 0, 767)}, {48, 0, 1024, 768}},
      {"panel at the right of the second", second, {RightStrut(40, 0, 1023)}, {1024, 0, 2264, 1024}},
      {"right panel of the second misses the primary", primary, {RightStrut(40, 0, 1023)}, primary},
      {"the biggest of two top strips wins",
       primary,
       {TopStrut(20, 0, 1023), TopStrut(68, 0, 1023)},
       {0, 68, 1024, 768}},
      {"top and bottom together",
       primary,
       {TopStrut(68, 0, 1023), BottomStrut(root_height - 738, 0, 1023)},
       {0, 68, 1024, 738}},
      {"a strip covering the whole monitor leaves it empty", primary, {TopStrut(2000, 0, 1023)}, {0, 768, 1024, 768}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MonitorWorkArea(c.monitor, c.struts, root_width, root_height), c.expected) << c.what;
}

TEST(FitToolbarRect, StripAtTheAskedEdgeOfTheWorkArea) {
  struct Case {
    TRect requested;
    unsigned edge;
    TRect work_area;
    TRect expected;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1024, 68}, ABE_TOP, {0, 0, 1024, 738}, {0, 0, 1024, 68}},
      {{0, 670, 1024, 738}, ABE_BOTTOM, {0, 0, 1024, 738}, {0, 670, 1024, 738}},
      // Asked for with stale coordinates: only the height counts.
      {{5, 300, 900, 364}, ABE_TOP, {0, 20, 1024, 738}, {0, 20, 1024, 84}},
      {{5, 300, 900, 364}, ABE_BOTTOM, {0, 20, 1024, 738}, {0, 674, 1024, 738}},
      // On the second monitor the strip spans that monitor only.
      {{1024, 0, 2304, 64}, ABE_BOTTOM, {1024, 0, 2304, 994}, {1024, 930, 2304, 994}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitToolbarRect(c.requested, c.edge, c.work_area), c.expected) << c.edge;
}

TEST(ToolbarStrut, ReservesTheStripAndNothingElse) {
  const TRect primary{0, 0, 1024, 768};
  const TRect beside{1024, 0, 2304, 1024};  // taller, to the primary's right
  const TRect upper = primary, lower{0, 768, 1024, 1536};
  struct Case {
    const char* what;
    TRect strip;
    unsigned edge;
    int root_height;
    std::vector<TRect> monitors;
    StrutPartial expected;
  };
  const std::vector<Case> cases = {
      {"top of one monitor", {0, 0, 1024, 68}, ABE_TOP, 768, {primary}, TopStrut(68, 0, 1023)},
      {"bottom above a taskbar", {0, 670, 1024, 738}, ABE_BOTTOM, 768, {primary}, BottomStrut(98, 0, 1023)},
      {"top below a panel", {0, 20, 1024, 84}, ABE_TOP, 768, {primary}, TopStrut(84, 0, 1023)},
      {"bottom of the taller monitor beside",
       {1024, 930, 2304, 994},
       ABE_BOTTOM,
       1024,
       {primary, beside},
       BottomStrut(94, 1024, 2303)},
      {"bottom of the shorter monitor: the room below it is no monitor's",
       {0, 700, 1024, 768},
       ABE_BOTTOM,
       1024,
       {primary, beside},
       BottomStrut(324, 0, 1023)},
      {"no monitors known", {0, 0, 1024, 68}, ABE_TOP, 768, {}, TopStrut(68, 0, 1023)},
      {"an empty strip", {0, 0, 0, 0}, ABE_TOP, 768, {primary}, StrutPartial{}},
      // Stacked monitors: a strut from the root's edge to a strip between
      // them would reserve the other monitor as well.
      {"bottom of the upper of two stacked", {0, 700, 1024, 768}, ABE_BOTTOM, 1536, {upper, lower}, StrutPartial{}},
      {"top of the lower of two stacked", {0, 768, 1024, 836}, ABE_TOP, 1536, {upper, lower}, StrutPartial{}},
      {"top of the upper of two stacked", {0, 0, 1024, 68}, ABE_TOP, 1536, {upper, lower}, TopStrut(68, 0, 1023)},
      {"bottom of the lower of two stacked",
       {0, 1468, 1024, 1536},
       ABE_BOTTOM,
       1536,
       {upper, lower},
       BottomStrut(68, 0, 1023)},
      {"bottom of the upper, the lower only half below it",
       {0, 700, 1024, 768},
       ABE_BOTTOM,
       1536,
       {upper, {512, 768, 1536, 1536}},
       StrutPartial{}},
      {"bottom of the upper, the lower off to the side",
       {0, 700, 1024, 768},
       ABE_BOTTOM,
       1536,
       {upper, {1024, 768, 2048, 1536}},
       BottomStrut(836, 0, 1023)},
      {"a clone the strip lies on too",
       {0, 700, 1024, 768},
       ABE_BOTTOM,
       1080,
       {primary, {0, 0, 1920, 1080}},
       BottomStrut(380, 0, 1023)},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolbarStrut(c.strip, c.edge, c.root_height, c.monitors), c.expected) << c.what;
}

TEST(ToolbarStrut, TheWorkAreaItLeavesEndsAtTheStrip) {
  // What one toolbar reserves is what the next work area leaves out.
  const TRect monitor{0, 0, 1024, 768};
  const TRect taskbar_work{0, 0, 1024, 738};
  const StrutPartial taskbar = BottomStrut(30, 0, 1023);
  for (unsigned edge : {ABE_TOP, ABE_BOTTOM}) {
    const TRect strip = FitToolbarRect({0, 0, 1024, 64}, edge, taskbar_work);
    const TRect left = MonitorWorkArea(monitor, {taskbar, ToolbarStrut(strip, edge, 768, {monitor})}, 1024, 768);
    if (edge == ABE_TOP) {
      EXPECT_EQ(left, (TRect{0, 64, 1024, 738}));
    } else {
      EXPECT_EQ(left, (TRect{0, 0, 1024, 674}));
    }
  }
}

}  // namespace
}  // namespace divozar
