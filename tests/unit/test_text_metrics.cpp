// Where a label's lines and its underline fall, on whole pixels.
#include <gtest/gtest.h>

#include "platform/desktop_helpers/text_metrics.h"

namespace divozar {
namespace {

TEST(TextMetrics, LinePitchIsAscentAndDescentRoundedUp) {
  struct Case {
    const char* font;
    double ascent, descent;
    int pitch;
  };
  // Unhinted metrics of the fonts that stand in for the described ones
  // (ascent and descent of Arial's widths: 1854 and 434 of 2048 units).
  const Case cases[] = {
      {"Arial 19 px bold: 44 px for two lines", 19 * 1854 / 2048.0, 19 * 434 / 2048.0, 22},
      {"MS Sans Serif 11 px: 78 px for six lines", 11 * 1854 / 2048.0, 11 * 434 / 2048.0, 13},
      {"a whole sum stays", 10.0, 3.0, 13},
      {"a whole sum with a rounding error stays", 10.0, 3.0 + 1e-9, 13},
      {"never below one pixel", 0.0, 0.0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(LinePitch(c.ascent, c.descent), c.pitch) << c.font;
}

TEST(TextMetrics, UnderlineTakesWholeRowsBelowTheBaseline) {
  struct Case {
    const char* what;
    double position, thickness;
    UnderlineRows rows;
  };
  const Case cases[] = {
      {"11 px: 1.2 px below, 0.8 thick", -1.17, 0.8, {1, 1}},
      {"just under the baseline", -0.3, 0.5, {0, 1}},
      {"a thick one", -2.6, 1.6, {3, 2}},
      {"never above the baseline", 0.7, 1.0, {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(UnderlineBelow(c.position, c.thickness), c.rows) << c.what;
}

}  // namespace
}  // namespace divozar
