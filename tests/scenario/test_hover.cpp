// The image buttons under the pointer: enter and leave along paths of the
// simulated pointer, only at idle moments of a message loop, and the hint in
// the information line.
#include <string>
#include <vector>

#include "fixture.h"
#include "pointer_script.h"
#include "ui/bar_info.h"

namespace divozar {
namespace {

// A step of the pointer, one every second between the ticks: a button's
// name, "panel" (the right-hand panel), "other" (another program's window
// comes over the bar), "press" or "release" of the left button.
struct HoverCase {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> told;
  std::string shown;  // the information line at the end
};

class HoverPaths : public BarScenario, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverPaths, TellLeaveBeforeEnterWithEachButtonAsSender) {
  const HoverCase& c = GetParam();
  std::vector<std::string> told;
  std::string shown;
  const int exit_code = RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(900, [&] { WatchButtons(Bar(), told); });
        std::int64_t at = 1500;
        for (const std::string& step : c.steps) {
          os.At(at, [&os, this, step] {
            if (step == "press") return os.PressButton();
            if (step == "release") return os.ReleaseButton();
            if (step == "other") return os.SetPointerOverOtherProgram(true);
            os.SetPointerOverOtherProgram(false);
            TControl& target = step == "panel" ? static_cast<TControl&>(ControlOf(Bar(), "Panel3"))
                                               : static_cast<TControl&>(ControlOf<TKestrovaImage>(Bar(), step));
            os.SetPointer(Middle(os, target));
          });
          at += 1000;
        }
        os.At(at + 3000, [&] { shown = ControlOf<TLabel>(Bar(), "infotext").Caption(); });
      },
      c.steps.size() * 1000 + 6000);
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(told, c.told);
  EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HoverPaths,
    ::testing::Values(HoverCase{"image_to_image",
                                {"Image4", "Image5"},
                                {"enter Image4", "leave Image4", "enter Image5"},
                                "Kontaktformular"},
                      HoverCase{"along_the_row",
                                {"Image6", "Image7", "Image2", "Image8"},
                                {"enter Image6", "leave Image6", "enter Image7", "leave Image7", "enter Image2",
                                 "leave Image2", "enter Image8"},
                                "Position wechseln"},
                      HoverCase{"image_to_panel", {"Image6", "panel"}, {"enter Image6", "leave Image6"}, ""},
                      HoverCase{"image_to_another_program", {"Image2", "other"}, {"enter Image2", "leave Image2"}, ""},
                      // However often the loop goes idle (every tick), nothing more is told.
                      HoverCase{"resting", {"Image5"}, {"enter Image5"}, "Kontaktformular"},
                      // Pressed on one button, dragged onto the next and released there:
                      // the first one's leave only, no click; the second's leave comes when
                      // the pointer moves off it.
                      HoverCase{"capture",
                                {"Image5", "press", "Image6", "release", "panel"},
                                {"enter Image5", "leave Image5", "leave Image6"},
                                ""},
                      // Released there and left still: no enter and no hint of the second.
                      HoverCase{"capture_released_and_still",
                                {"Image4", "press", "Image7", "release"},
                                {"enter Image4", "leave Image4"},
                                ""}),
    [](const ::testing::TestParamInfo<HoverCase>& test) { return std::string(test.param.name); });

class Hover : public BarScenario {};

TEST_F(Hover, ADraggedReleaseClicksNeitherButton) {
  // Pressed on the contact button, released over the home button.
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(1500, [&] { os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image5"))); });
        os.At(1600, [&] { os.PressButton(); });
        os.At(1700, [&] { os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image6"))); });
        os.At(1800, [&] { os.ReleaseButton(); });
      },
      3000);
  EXPECT_TRUE(Os().Openings().empty());
}

TEST_F(Hover, AButtonWithoutHandlersTellsNothingAndDoesNotFail) {
  std::string shown = "unset";
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(900, [&] {
          ControlOf<TKestrovaImage>(Bar(), "Image5").OnMouseEnter = nullptr;
          ControlOf<TKestrovaImage>(Bar(), "Image5").OnMouseLeave = nullptr;
          Bar().SetInfoLine("Neu");
        });
        os.At(1500, [&] { os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image5"))); });
        os.At(1600, [&] { shown = ControlOf<TLabel>(Bar(), "infotext").Caption(); });
        os.At(2500, [&] { os.SetPointer(Middle(os, ControlOf(Bar(), "Panel3"))); });
      },
      3000);
  EXPECT_EQ(shown, "Neu");
  EXPECT_TRUE(Os().ShownBoxes().empty());
}

TEST_F(Hover, OnlyIdleMomentsTrackNeverProcessMessages) {
  std::vector<std::string> told;
  std::vector<std::string> during_dispatch;
  std::vector<std::string> during_box;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(900, [&] { WatchButtons(Bar(), told); });
        os.At(1500, [&] {
          os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image4")));
          // The bar's own dispatching of pending events does not track.
          os.Queue([] {});
          Bar().Application().ProcessMessages();
          Bar().SetStatus("");  // dispatches as well
          during_dispatch = told;
        });
        // A modal box's loop is a message loop: it tracks when idle, and
        // finds the bar locked.
        os.AutoCloseBoxes(2000);
        os.At(2500, [&] { Bar().Application().HandleException(std::runtime_error("Fehler")); });
        os.At(2600, [&] { during_box = told; });
      },
      5000);
  EXPECT_TRUE(during_dispatch.empty());
  ASSERT_EQ(Os().ShownBoxes().size(), 1u);
  EXPECT_EQ(during_box, (std::vector<std::string>{"enter Image4", "leave Image4"}));
}

// The bar under a modal showing takes no input: the button the pointer was
// on is left, the buttons it crosses meanwhile raise nothing and the line
// stays, and after the showing tracking goes on from where the pointer is.
struct LockedCase {
  const char* name;
  void (*open)(TDivozar& bar);
  void (*close)(headless::HeadlessPlatform& os, TDivozar& bar);
};

void CloseTheBox(headless::HeadlessPlatform& os, TDivozar&) { os.CloseTopBox(); }

class LockedBar : public BarScenario, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(LockedBar, RaisesNothingWhileTheShowingIsOpenAndTracksAgainAfterIt) {
  const LockedCase& c = GetParam();
  std::vector<std::string> told, told_during;
  std::string line_during = "unset", line_after = "unset";
  bool enabled_during = true, enabled_after = false;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(900, [&] { WatchButtons(Bar(), told); });
        os.At(1500, [&] { os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image4"))); });
        os.At(2000, [&] { c.open(Bar()); });
        os.At(3000, [&] { os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image5"))); });
        os.At(4000, [&] { os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image6"))); });
        os.At(4500, [&] {
          told_during = told;
          line_during = ControlOf<TLabel>(Bar(), "infotext").Caption();
          enabled_during = os.WindowEnabled("Divozar");
        });
        os.At(5000, [&] { c.close(os, Bar()); });
        os.At(6000, [&] {
          line_after = ControlOf<TLabel>(Bar(), "infotext").Caption();
          enabled_after = os.WindowEnabled("Divozar");
        });
      },
      7000);
  EXPECT_EQ(told_during, (std::vector<std::string>{"enter Image4", "leave Image4"}));
  EXPECT_EQ(line_during, "");
  EXPECT_FALSE(enabled_during);
  EXPECT_EQ(told, (std::vector<std::string>{"enter Image4", "leave Image4", "enter Image6"}));
  EXPECT_EQ(line_after, "Zur Zantrel Homepage");
  EXPECT_TRUE(enabled_after);
}

INSTANTIATE_TEST_SUITE_P(
    Showings, LockedBar,
    ::testing::Values(LockedCase{"error_box",
                                 [](TDivozar& bar) { bar.Application().HandleException(std::runtime_error("Fehler")); },
                                 CloseTheBox},
                      LockedCase{"popup_box", [](TDivozar& bar) { bar.SetPopup("Zwei Worte"); }, CloseTheBox},
                      LockedCase{"information_dialog",
                                 [](TDivozar& bar) { bar.Application().Guarded([&bar] { bar.infoExecute(nullptr); }); },
                                 [](headless::HeadlessPlatform& os, TDivozar& bar) {
                                   for (TForm* form : bar.Application().Forms()) {
                                     if (auto* dialog = dynamic_cast<Tappinfo*>(form)) os.Click(*dialog->SpeedButton1);
                                   }
                                 }}),
    [](const ::testing::TestParamInfo<LockedCase>& test) { return std::string(test.param.name); });

TEST_F(Hover, TheHintWinsOverStatusAndServiceLineUntilThePointerLeaves) {
  std::vector<std::string> shown;
  auto note = [&] { shown.push_back(ControlOf<TLabel>(Bar(), "infotext").Caption()); };
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(900, [&] { Bar().SetInfoLine("Vom Dienst"); });
        os.At(1500, [&] { os.SetPointer(Middle(os, ControlOf<TKestrovaImage>(Bar(), "Image6"))); });
        os.At(1600, [&] {
          note();
          Bar().SetStatus("Bar ist inaktiv");
          Bar().SetInfoLine("Neuer");
          note();
        });
        os.At(2500, [&] { os.SetPointer(Middle(os, ControlOf(Bar(), "Panel3"))); });
        os.At(2600, [&] {
          note();
          Bar().SetStatus("");
          note();
        });
      },
      3000);
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Zur Zantrel Homepage", "Zur Zantrel Homepage", "Bar ist inaktiv", "Neuer"}));
}

}  // namespace
}  // namespace divozar
