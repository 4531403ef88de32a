// The tray icon: added while the bar is built, removed at the end, added
// again for a new tray host; its menu and the timing of the clicks.
#include <string>
#include <vector>

#include "fixture.h"

namespace divozar {
namespace {

// The tray menu's entries as the log writes them, joined by |.
const std::string kEntries = "Divozar schließen|-|Zantrel aufrufen|Informationen über diese Version|Kontakt";

// Keeps the tray lines of the platform log in their order.
std::vector<std::string> TrayLines(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (line.starts_with("tray ")) lines.push_back(line);
  }
  return lines;
}

class Tray : public BarScenario {};

TEST_F(Tray, IsAddedBeforeTheBarShowsAndRemovedAtTheEnd) {
  int icons_while_running = -1;
  // One icon counted mid-run, and none after the program ends.
  RunProgram([&](headless::HeadlessPlatform& os) { os.At(1000, [&] { icons_while_running = os.TrayIcons(); }); }, 2000);
  EXPECT_EQ(icons_while_running, 1);
  EXPECT_EQ(Os().TrayIcons(), 0);
  const auto& log = Os().Log();
  ASSERT_FALSE(log.empty());
  // The icon, the 32 x 32 program icon, is there before the bar is shown
  // or docked, and goes last.
  auto first = [&](const std::string& prefix) {
    for (std::size_t i = 0; i < log.size(); ++i) {
      // Returns the index of the first line with the prefix, or -1. A missing appbar or show line
      // therefore makes the LT checks below fail.
      if (log[i].starts_with(prefix)) return static_cast<long>(i);
    }
    return -1L;
  };
  ASSERT_GE(first("tray add 32x32"), 0);
  EXPECT_LT(first("tray add"), first("appbar "));
  EXPECT_LT(first("tray add"), first("show Divozar"));
  EXPECT_EQ(log.back(), "tray remove");
}

struct ClickCase {
  const char* name;
  // Scheduled at 1500 ms of virtual time.
  std::function<void(headless::HeadlessPlatform&)> clicks;  // at 1.5 s
  // These exclude the first add and the final remove, which the test slices off.
  std::vector<std::string> lines;                           // the tray lines after the add
};

class TrayClicks : public BarScenario, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TrayClicks, OpenTheMenuAsTimedAtTheClick) {
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        // With 400 ms, a single left click at 1500 opens its menu at 1900. Right clicks and
        // keyboard selection open at once. Two left clicks at 1500 and 2000 give menus at 1900 and
        // 2400. A second click at 1800, within 400 ms, counts as a double click and opens nothing.
        os.SetDoubleClickTime(400);
        os.At(1500, [&] { GetParam().clicks(os); });
      },
      4000);
  std::vector<std::string> lines = TrayLines(Os().Log());
  // At least the add and remove lines are needed before slicing them off.
  ASSERT_GE(lines.size(), 2u);
  // Compares the lines between the initial add and the final remove.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Timing, TrayClicks,
                         ::testing::Values(
                             // A single left click waits out the double-click time.
                             ClickCase{"left",
                                       [](headless::HeadlessPlatform& os) {
                                         os.TrayClick(TrayButton::Left, {1000, 12});
                                       },
                                       {"tray menu 1000,12 at 1900: " + kEntries}},
                             ClickCase{"right",
                                       [](headless::HeadlessPlatform& os) {
                                         os.TrayClick(TrayButton::Right, {990, 5});
                                       },
                                       {"tray menu 990,5 at 1500: " + kEntries}},
                             ClickCase{"keyboard",
                                       [](headless::HeadlessPlatform& os) {
                                         os.TrayKeyboardSelect({990, 5});
                                       },
                                       {"tray menu 990,5 at 1500: " + kEntries}},
                             ClickCase{"double",
                                       [](headless::HeadlessPlatform& os) {
                                         os.TrayDoubleClick({1000, 12});
                                       },
                                       {}},
                             // Two clicks further apart than the double-click time: two menus.
                             ClickCase{
                                 "two_singles",
                                 [](headless::HeadlessPlatform& os) {
                                   os.TrayClick(TrayButton::Left, {1000, 12});
                                   os.At(2000, [&os] { os.TrayClick(TrayButton::Left, {1001, 12}); });
                                 },
                                 {"tray menu 1000,12 at 1900: " + kEntries, "tray menu 1001,12 at 2400: " + kEntries}},
                             // A second click within the time is a double click, whatever the
                             // toolkit calls it: nothing opens.
                             ClickCase{"second_press_in_time",
                                       [](headless::HeadlessPlatform& os) {
                                         os.TrayClick(TrayButton::Left, {1000, 12});
                                         os.At(1800, [&os] { os.TrayClick(TrayButton::Left, {1000, 12}); });
                                       },
                                       {}}),
                         [](const ::testing::TestParamInfo<ClickCase>& test) { return std::string(test.param.name); });

TEST_F(Tray, ComesBackWhenANewTrayHostAppearsAndItsMenuStillWorks) {
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        // The icon is added again after the restart, and the menu opened from the new icon at 2500
        // still handles a choice.
        os.At(1500, [&] { os.RestartTrayHost(); });
        os.At(2500, [&] { os.TrayClick(TrayButton::Right, {3, 4}); });
        os.At(2600, [&] { os.ChooseTrayEntry("Kontakt"); });
      },
      4000);
  const std::vector<std::string> lines = TrayLines(Os().Log());
  EXPECT_EQ(lines,
            (std::vector<std::string>{"tray add 32x32", "tray host restarted", "tray add 32x32",
                                      "tray menu 3,4 at 2500: " + kEntries, "tray choose Kontakt", "tray remove"}));
  // Choosing "Kontakt" leads to exactly one opening.
  EXPECT_EQ(Os().Openings().size(), 1u);
}

TEST_F(Tray, TheInfoEntryRunsNothingUntilItsDialogIsBound) {
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(1500, [&] { os.TrayClick(TrayButton::Right, {3, 4}); });
        // Choosing the information entry shows no box and opens nothing, yet it closes the menu.
        os.At(1600, [&] { os.ChooseTrayEntry("Informationen über diese Version"); });
      },
      3000);
  EXPECT_TRUE(Os().ShownBoxes().empty());
  EXPECT_TRUE(Os().Openings().empty());
  EXPECT_TRUE(Os().TrayMenu().empty());  // the menu closed with the choice
}

}  // namespace
}  // namespace divozar
