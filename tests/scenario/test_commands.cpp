// The commands: the image buttons and the tray menu run the same actions.
#include <string>
#include <vector>

#include "bar/service_addresses.h"
#include "bar_inspector.h"
#include "fixture.h"
#include "pointer_script.h"

namespace divozar {
namespace {

using BI = BarInspector;

// What a command changed, seen right after it ran.
struct Effect {
  std::vector<std::string> openings;
  std::int32_t clickguard = 0;
  std::int32_t bannertyp = 0;
  std::int32_t countdown = 0;
  bool operator==(const Effect&) const = default;
};

void PrintTo(const Effect& e, std::ostream* out) {
  *out << "openings:";
  for (const auto& o : e.openings) *out << " " << o;
  *out << " guard " << e.clickguard << " typ " << e.bannertyp << " countdown " << e.countdown;
}

struct CommandCase {
  const char* button;
  const char* tray_entry;  // "" when the command has no tray entry
  std::string opened;
};

class Commands : public BarScenario, public ::testing::WithParamInterface<CommandCase> {
 protected:
  // Runs the bar, sets the click guard above 0 and a banner of type 1, then
  // runs the command by the given road; `read` is queued once the command's
  // events are, so all of it happens at one moment, with no tick between.
  using Read = std::function<void()>;
  Effect Run(const std::function<void(headless::HeadlessPlatform&, Read)>& command) {
    Effect effect;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.At(5300, [&] {
            Bar().SetClickGuard(7);
            Bar().SetTyp(1);
            Bar().SetCountdown(30);
            command(os, [&] {
              effect = {os.Openings(), BI::clickguard(Bar()), BI::bannertyp(Bar()), BI::countdown(Bar())};
            });
          });
        },
        6000);
    return effect;
  }
};

TEST_P(Commands, ButtonAndTrayEntryOpenTheFixedAddressUnderAnyGuard) {
  const CommandCase& c = GetParam();
  const Effect expected{{c.opened}, 7, 1, 30};

  const Effect by_button = Run([&](headless::HeadlessPlatform& os, Read read) {
    os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), c.button)));
    os.PressButton();
    os.ReleaseButton();
    os.Queue(read);
  });
  EXPECT_EQ(by_button, expected);

  if (*c.tray_entry == '\0') return;
  ResetPlatform();
  const Effect by_tray = Run([&](headless::HeadlessPlatform& os, Read read) {
    os.TrayClick(TrayButton::Right, {1000, 10});
    os.Queue([&os, &c, read] {
      os.ChooseTrayEntry(c.tray_entry);
      os.Queue(read);
    });
  });
  EXPECT_EQ(by_tray, expected);
}

INSTANTIATE_TEST_SUITE_P(Pages, Commands,
                         ::testing::Values(CommandCase{"Image5", "Kontakt", ServiceBaseAddress() + "/kontakt.php"},
                                           CommandCase{"Image6", "Zantrel aufrufen", ServiceBaseAddress()},
                                           CommandCase{"Image2", "", ServiceBaseAddress() + "/faq.php"}),
                         [](const ::testing::TestParamInfo<CommandCase>& test) {
                           return std::string(test.param.button);
                         });

class CloseAndOthers : public BarScenario {};

TEST_F(CloseAndOthers, TheCloseButtonEndsTheRunInOrder) {
  std::int64_t ended = -1;
  const int code = RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(1500, [&] { os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image4"))); });
        os.At(2500, [&] {
          os.PressButton();
          os.ReleaseButton();
        });
        os.At(2600, [&] { ended = os.Now(); });  // must never run
      },
      60000);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ended, -1);
  EXPECT_LT(Os().Now(), 2600);
  // Shut-down followed: the strip is given back, then the tray icon goes.
  const auto& log = Os().Log();
  auto at = [&](const std::string& prefix) {
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i].starts_with(prefix)) return static_cast<long>(i);
    }
    return -1L;
  };
  // The bar is hidden before its strip is given back.
  EXPECT_GT(at("hide Divozar"), at("button up"));
  EXPECT_GT(at("appbar ABM_REMOVE"), at("hide Divozar"));
  EXPECT_GT(at("tray remove"), at("button up"));
  EXPECT_EQ(Os().TrayIcons(), 0);
}

TEST_F(CloseAndOthers, CloseFromTheTrayInsideAModalLoopEndsEveryLoop) {
  std::vector<std::string> after_choice;
  const int code = RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(1500, [&] {
          // The close command only posts the quit: the box's handler still
          // runs to its end before the loops unwind.
          os.At(2000, [&os] {
            os.TrayClick(TrayButton::Right, {5, 5});
            os.Queue([&os] { os.ChooseTrayEntry("Divozar schließen"); });
          });
          Bar().Application().HandleException(std::runtime_error("offen"));
          after_choice.push_back("box returned");
        });
      },
      60000);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(after_choice, std::vector<std::string>{"box returned"});
  EXPECT_LT(Os().Now(), 3000);
  EXPECT_EQ(Os().TrayIcons(), 0);
}

TEST_F(CloseAndOthers, TheTogglePosButtonDocksAtTheOtherEdge) {
  TRect window;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(2500, [&] { os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image8"))); });
        os.At(2600, [&] {
          os.PressButton();
          os.ReleaseButton();
        });
        os.At(2700, [&] { window = os.WindowRect("Divozar"); });
      },
      3000);
  EXPECT_TRUE(Os().ShownBoxes().empty());
  EXPECT_TRUE(Os().Openings().empty());
  EXPECT_EQ(window.top, 0);
  EXPECT_EQ(StoredDockingEdge(), 1);
}

// Quick clicks on the contact button, each a press and a release at one
// moment, with the desktop's double-click time at 400 ms.
struct ClickSeries {
  const char* name;
  std::vector<std::int64_t> at_ms;  // after the first click
  int moved_x;                      // the last click this far right of the others
  std::size_t openings;
};

void PrintTo(const ClickSeries& c, std::ostream* out) { *out << c.name; }

class QuickClicks : public BarScenario, public ::testing::WithParamInterface<ClickSeries> {};

TEST_P(QuickClicks, TheSecondPressOfADoubleClickClicksNothing) {
  const ClickSeries& c = GetParam();
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetDoubleClickTime(400);
        for (std::size_t i = 0; i < c.at_ms.size(); ++i) {
          const bool last = i + 1 == c.at_ms.size();
          os.At(2000 + c.at_ms[i], [&os, this, &c, last] {
            TPoint point = Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image5"));
            if (last) point.x += c.moved_x;
            os.SetPointer(point);
            os.PressButton();
            os.ReleaseButton();
          });
        }
      },
      5000);
  EXPECT_EQ(Os().Openings(), std::vector<std::string>(c.openings, ServiceBaseAddress() + "/kontakt.php"));
}

INSTANTIATE_TEST_SUITE_P(Series, QuickClicks,
                         ::testing::Values(ClickSeries{"one", {0}, 0, 1}, ClickSeries{"double", {0, 200}, 0, 1},
                                           ClickSeries{"double_at_the_limit", {0, 400}, 0, 1},
                                           ClickSeries{"slower_second_click", {0, 401}, 0, 2},
                                           ClickSeries{"second_press_elsewhere_on_the_button", {0, 150}, 6, 2},
                                           // The press after a double click starts afresh.
                                           ClickSeries{"triple", {0, 150, 300}, 0, 2},
                                           ClickSeries{"two_doubles", {0, 100, 200, 300}, 0, 2}),
                         [](const ::testing::TestParamInfo<ClickSeries>& test) {
                           return std::string(test.param.name);
                         });

TEST_F(CloseAndOthers, ADisabledButtonTakesNoClick) {
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(1500, [&] {
          ControlOf<TKestrovaImage>(Bar(), "Image6").SetEnabled(false);
          os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image6")));
          os.PressButton();
          os.ReleaseButton();
        });
      },
      3000);
  EXPECT_TRUE(Os().Openings().empty());
}

}  // namespace
}  // namespace divozar
