// The place of a window centred on the desktop.
#include <gtest/gtest.h>

#include <vector>

#include "platform/components/form.h"

namespace divozar {
namespace {

TEST(DesktopCenter, HalvesTheFreeRoomDroppingTheRemainderAndNeverGoesBelowZero) {
  struct Case {
    TRect desktop;
    TPoint place;
  };
  const std::vector<Case> cases = {
      {{0, 0, 1024, 768}, {362, 284}},   {{0, 0, 1025, 769}, {362, 284}},  // 362.5 and 284.5 drop their halves
      {{0, 0, 300, 200}, {0, 0}},                                          // exactly the window's size
      {{0, 0, 299, 250}, {0, 25}},                                         // too narrow: left edge at 0
      {{0, 0, 100, 50}, {0, 0}},                                           // smaller in both directions
      {{0, 0, 3200, 1080}, {1450, 440}},
  };
  for (const Case& c : cases) {
    const TPoint place = DesktopCenter(c.desktop, 300, 200);
    EXPECT_EQ(place.x, c.place.x) << c.desktop.Width() << "x" << c.desktop.Height();
    EXPECT_EQ(place.y, c.place.y) << c.desktop.Width() << "x" << c.desktop.Height();
  }
}

}  // namespace
}  // namespace divozar
