/*
 * Checks which of three texts the bar shows: the first non-empty one of hover, status and info
 * line, where a blank still counts as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar/info_text.h"

namespace divozar {
namespace {

TEST(ChooseInfoText, HoverBeatsStatusBeatsInfoLine) {
  struct Case {
    std::string hover, status, infoline, shown;
  };
  const std::vector<Case> cases = {
      {"", "", "", ""},
      {"", "", "Neu: Gewinnspiel", "Neu: Gewinnspiel"},
      {"", "Bar ist inaktiv", "Neu: Gewinnspiel", "Bar ist inaktiv"},
      {"FAQ aufrufen", "Bar ist inaktiv", "Neu: Gewinnspiel", "FAQ aufrufen"},
      {"FAQ aufrufen", "", "Neu: Gewinnspiel", "FAQ aufrufen"},
      {" ", "Bar ist inaktiv", "x", " "},  // a blank is not empty
      {"", " ", "x", " "},
  };
  // With all three empty the result is simply empty.
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseInfoText(c.hover, c.status, c.infoline), c.shown)
        << "hover='" << c.hover << "' status='" << c.status << "' infoline='" << c.infoline << "'";
  }
}

}  // namespace
}  // namespace divozar
