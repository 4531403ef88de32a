// The width a box needs for its caption, against the narrowest widths at
// which openbox (default theme) showed these captions whole.
#include <gtest/gtest.h>

#include "platform/desktop_helpers/title_width.h"

namespace divozar {
namespace {

TEST(ClientWidthForCaption, ShowsTheCaptionWholeWithoutMuchToSpare) {
  struct Case {
    const char* caption;
    int caption_width;  // in the title font, 11 px bold
    int narrowest_whole;
  };
  for (const Case& c :
       {Case{"Divozar", 46, 155}, Case{"Informationen", 88, 199}, Case{"Informationen über diese Version", 208, 324}}) {
    SCOPED_TRACE(c.caption);
    const int width = ClientWidthForCaption(c.caption_width);
    EXPECT_GE(width, c.narrowest_whole);
    EXPECT_LE(width, c.narrowest_whole + 8);
  }
}

}  // namespace
}  // namespace divozar
