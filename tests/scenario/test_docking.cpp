// Docking as a desktop toolbar, on the simulated shell of the headless platform.
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "banner_service.h"
#include "bar_inspector.h"
#include "fixture.h"

namespace divozar {
namespace {

// REGEDIT4 header and key section; tests append a value line, or none, and write the text with
// WriteRegistryText before the run reads its settings.
const std::string kSettingsSection = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zantrel\\Divozar\\V2]\n";

// Keeps the log's order; an empty prefix would keep every line.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (line.starts_with(prefix)) lines.push_back(line);
  }
  return lines;
}

// What the bar and the shell hold at one moment of a run.
struct DockState {
  TRect window;
  TRect work_area;
  bool topmost = false;
  bool registered = false;
  // -1 matches none of the expected 0, 1 or 2, so a state never captured fails.
  int barpos = -1;
};

class DockingScenario : public BarScenario {
 protected:
  // The monitor index picks only whose work area is read; window and topmost come from the
  // platform, registered and barpos from the bar through the inspector.
  DockState Capture(int monitor = 0) {
    TDivozar& bar = Bar();
    return {Os().WindowRect("Divozar"), Os().WorkArea(monitor), Os().WindowTopmost("Divozar"),
            BarInspector::appbarregistered(bar), BarInspector::barpos(bar)};
  }
  // The position command as the image button runs it: an error ends in the
  // standard error box.
  void Toggle() {
    TDivozar& bar = Bar();
    // The nullptr is the sender; the failed-write test relies on Guarded turning the error into a
    // shown box instead of an exception leaving the callback.
    bar.Application().Guarded([&bar] { bar.toggleposExecute(nullptr); });
  }
  // Holds every appbar message since the run began or since the last ClearLog, which is why tests
  // clear the log right before a toggle.
  std::vector<std::string> AppbarLines() { return LinesStartingWith(Os().Log(), "appbar "); }
};

struct FirstDockingCase {
  const char* name;
  std::string stored;  // the value line in the settings; empty: no value
  // The first appbar log line, as "appbar MESSAGE edge=E left,top,right,bottom = result".
  std::string asked;   // the registration as the shell saw it
  // In logical pixels; the device rectangle is checked as this scaled.
  TRect window;
  TRect work_area;
  int barpos;
};

void PrintTo(const FirstDockingCase& c, std::ostream* os) { *os << c.name; }

// Multiplies each coordinate: {0, 670, 1024, 734} at scale 2 becomes {0, 1340, 2048, 1468}.
TRect Scaled(const TRect& r, int scale) { return {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale}; }

// Each case on a plain screen and on one scaled by 2 for high density, where
// the monitor has twice the device pixels each way and the bar, which keeps
// its layout in logical pixels, asks exactly as on the plain one.
class FirstDocking : public DockingScenario, public ::testing::WithParamInterface<std::tuple<FirstDockingCase, int>> {};

TEST_P(FirstDocking, FollowsTheStoredEdge) {
  const auto& [c, scale] = GetParam();
  options.window_scale = scale;
  // Both the monitor and its work area grow with the scale; in logical terms the taskbar is 30
  // pixels high.
  options.monitors = {{Scaled({0, 0, 1024, 768}, scale), Scaled({0, 0, 1024, 738}, scale)}};
  WriteRegistryText(kSettingsSection + c.stored);
  DockState state;
  TRect device_window;
  std::vector<std::string> appbar;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        // Read at 2000 ms, once the start-up docking is done.
        os.At(2000, [&] {
          state = Capture();
          device_window = os.DeviceWindowRect("Divozar");
          appbar = AppbarLines();
        });
      },
      3000);

  // Asserted so that front() is never taken from an empty vector.
  ASSERT_FALSE(appbar.empty());
  // Only the first registration is checked; the same text is expected at both scales.
  EXPECT_EQ(appbar.front(), c.asked);
  EXPECT_EQ(state.window, c.window);
  // At scale 2 the top case's {0, 0, 1024, 64} is {0, 0, 2048, 128} in device pixels.
  EXPECT_EQ(device_window, Scaled(c.window, scale));
  EXPECT_EQ(state.work_area, Scaled(c.work_area, scale));
  EXPECT_TRUE(state.topmost);
  EXPECT_TRUE(state.registered);
  EXPECT_EQ(state.barpos, c.barpos);
  // The edge is written after start-up even when none or an odd value was stored: 1 for a bar at
  // the top, 2 otherwise.
  EXPECT_EQ(StoredDockingEdge(), c.window.top == 0 ? 1 : 2);
}

// Only dword 1 and 2 choose an edge; an absent value, 0, 3, ffffffff and the text "1" all dock at
// the bottom and leave barpos 0. The strip asked is 68 high while the window is 64, so at the
// bottom the work area ends at 670 and the window ends at 734.
INSTANTIATE_TEST_SUITE_P(
    Edges, FirstDocking,
    ::testing::Combine(
        ::testing::Values(
            // A 1024 x 768 monitor with a 30-pixel taskbar at the bottom; the first
            // strip is as high as the described window, 68, the bar 64.
            FirstDockingCase{"top",
                             "\"WoIstDieBar\"=dword:00000001\n",
                             "appbar ABM_NEW edge=1 0,0,1024,68 = 1",
                             {0, 0, 1024, 64},
                             {0, 68, 1024, 738},
                             1},
            FirstDockingCase{"bottom",
                             "\"WoIstDieBar\"=dword:00000002\n",
                             "appbar ABM_NEW edge=3 0,670,1024,738 = 1",
                             {0, 670, 1024, 734},
                             {0, 0, 1024, 670},
                             2},
            FirstDockingCase{
                "none", "", "appbar ABM_NEW edge=3 0,670,1024,738 = 1", {0, 670, 1024, 734}, {0, 0, 1024, 670}, 0},
            FirstDockingCase{"zero",
                             "\"WoIstDieBar\"=dword:00000000\n",
                             "appbar ABM_NEW edge=3 0,670,1024,738 = 1",
                             {0, 670, 1024, 734},
                             {0, 0, 1024, 670},
                             0},
            FirstDockingCase{"three",
                             "\"WoIstDieBar\"=dword:00000003\n",
                             "appbar ABM_NEW edge=3 0,670,1024,738 = 1",
                             {0, 670, 1024, 734},
                             {0, 0, 1024, 670},
                             0},
            FirstDockingCase{"minus_one",
                             "\"WoIstDieBar\"=dword:ffffffff\n",
                             "appbar ABM_NEW edge=3 0,670,1024,738 = 1",
                             {0, 670, 1024, 734},
                             {0, 0, 1024, 670},
                             0},
            FirstDockingCase{"text_one",
                             "\"WoIstDieBar\"=\"1\"\n",
                             "appbar ABM_NEW edge=3 0,670,1024,738 = 1",
                             {0, 670, 1024, 734},
                             {0, 0, 1024, 670},
                             0}),
        ::testing::Values(1, 2)),
    [](const ::testing::TestParamInfo<std::tuple<FirstDockingCase, int>>& test) {
      // Gives names such as "top_scale2".
      return std::string(std::get<0>(test.param).name) + "_scale" + std::to_string(std::get<1>(test.param));
    });

TEST_F(DockingScenario, ToggleRemovesFirstThenDocksAtTheOtherEdgeWithTheDockedHeight) {
  // A stored 1 makes the start-up dock at the top, so the first toggle goes to the bottom.
  StoreDockingEdge(1);
  std::vector<std::string> to_bottom, to_top;
  DockState at_bottom, at_top;
  std::optional<std::int32_t> stored_at_bottom;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(3000, [&] {
          // Clearing here leaves only this toggle's appbar messages for AppbarLines.
          os.ClearLog();
          Toggle();
          to_bottom = AppbarLines();
          at_bottom = Capture();
          stored_at_bottom = StoredDockingEdge();
        });
        os.At(6000, [&] {
          os.ClearLog();
          Toggle();
          to_top = AppbarLines();
          at_top = Capture();
        });
      },
      7000);

  // The old 68-high strip is removed before the new one is asked for, and the new strip is 64 high
  // (674 to 738), the docked height rather than the described 68.
  EXPECT_EQ(to_bottom, (std::vector<std::string>{
                           "appbar ABM_REMOVE edge=1 0,0,1024,68 = 1",
                           "appbar ABM_NEW edge=3 0,674,1024,738 = 1",
                           "appbar ABM_QUERYPOS edge=3 0,674,1024,738 -> 0,674,1024,738 = 1",
                           "appbar ABM_SETPOS edge=3 0,674,1024,738 -> 0,674,1024,738 = 1",
                       }));
  // The window fills the granted strip and the work area ends where it begins.
  EXPECT_EQ(at_bottom.window, (TRect{0, 674, 1024, 738}));
  EXPECT_EQ(at_bottom.work_area, (TRect{0, 0, 1024, 674}));
  EXPECT_EQ(at_bottom.barpos, 2);
  EXPECT_EQ(stored_at_bottom, 2);

  // Back at the top the strip is again 64 high, 0 to 64, after the bottom one is removed.
  EXPECT_EQ(to_top, (std::vector<std::string>{
                        "appbar ABM_REMOVE edge=3 0,674,1024,738 = 1",
                        "appbar ABM_NEW edge=1 0,0,1024,64 = 1",
                        "appbar ABM_QUERYPOS edge=1 0,0,1024,64 -> 0,0,1024,64 = 1",
                        "appbar ABM_SETPOS edge=1 0,0,1024,64 -> 0,0,1024,64 = 1",
                    }));
  EXPECT_EQ(at_top.window, (TRect{0, 0, 1024, 64}));
  EXPECT_EQ(at_top.work_area, (TRect{0, 64, 1024, 738}));
  EXPECT_EQ(at_top.barpos, 1);
  EXPECT_EQ(StoredDockingEdge(), 1);
}

TEST_F(DockingScenario, WithoutAStoredEdgeTheBarpos0StaysAndTheToggleGoesToTheTop) {
  int barpos_after_start = -1;
  DockState after_toggle;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(1500, [&] { barpos_after_start = BarInspector::barpos(Bar()); });
        os.At(2000, [&] {
          Toggle();
          after_toggle = Capture();
        });
      },
      3000);
  // With nothing stored, start-up docks at the bottom but barpos stays 0; the toggle from 0 goes
  // to the top and stores 1.
  EXPECT_EQ(barpos_after_start, 0);
  EXPECT_EQ(after_toggle.window, (TRect{0, 0, 1024, 64}));
  EXPECT_EQ(after_toggle.barpos, 1);
  EXPECT_EQ(StoredDockingEdge(), 1);
}

TEST_F(DockingScenario, OnAWiderSecondaryMonitorTheStripSpansItAndTheBarIsAsWideAsThePrimary) {
  // The primary is 1024 wide; the described place (61, 68) lies on the
  // secondary, 1280 wide, left of it.
  options.monitors = {{{1280, 0, 2304, 768}, {1280, 0, 2304, 768}}, {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}};
  DockState state;
  TRect primary_work;
  std::vector<std::string> appbar;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(1000, [&] {
          state = Capture(1);
          primary_work = os.WorkArea(0);
          appbar = AppbarLines();
        });
      },
      2000);
  ASSERT_FALSE(appbar.empty());
  // The strip spans the secondary's full width of 1280 and is 68 high, 956 to 1024.
  EXPECT_EQ(appbar.front(), "appbar ABM_NEW edge=3 0,956,1280,1024 = 1");
  // The window is only 1024 wide, the primary's width, and 64 high at the strip's top.
  EXPECT_EQ(state.window, (TRect{0, 956, 1024, 1020}));
  EXPECT_EQ(state.work_area, (TRect{0, 0, 1280, 956}));
  // The primary's work area is left as it was.
  EXPECT_EQ(primary_work, (TRect{1280, 0, 2304, 768}));
}

TEST_F(DockingScenario, TheBarGoesWhereTheShellGrantsAndSetposAsksWhatQueryposReturned) {
  StoreDockingEdge(2);
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        // The shell answers QUERYPOS with a rectangle of its own and then changes the one given to
        // SETPOS again.
        os.SetToolbarAdjust([](TAppBarMessage message, APPBARDATA& data) {
          if (message == TAppBarMessage::ABM_QUERYPOS) data.rc = {0, 600, 1024, 668};
          if (message == TAppBarMessage::ABM_SETPOS) data.rc = {16, 610, 1000, 674};
        });
      },
      1000);
  // at(0) throws when no SETPOS line exists, failing the test instead of reading past the end.
  EXPECT_EQ(LinesStartingWith(Os().Log(), "appbar ABM_SETPOS").at(0),
            "appbar ABM_SETPOS edge=3 0,600,1024,668 -> 16,610,1000,674 = 1");
  // Left and top come from the SETPOS answer, but the width stays 1024, so right is 16 + 1024 =
  // 1040, not the granted 1000.
  EXPECT_EQ(Os().WindowRect("Divozar"), (TRect{16, 610, 1040, 674}));
}

TEST_F(DockingScenario, ARefusingShellLeavesThePlaceButTopmostAndTheEdgeStillApply) {
  options.shell_accepts_toolbars = false;
  DockState refused, later;
  std::vector<std::string> later_appbar;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(1000, [&] { refused = Capture(); });
        os.At(2000, [&] {
          // A later docking still asks with the described height.
          os.SetShellAcceptsToolbars(true);
          os.ClearLog();
          Toggle();
          later_appbar = AppbarLines();
          later = Capture();
        });
      },
      3000);
  // Unregistered, the window stays at the described place (61, 68) with the described size 955 x
  // 68, and the work area keeps its full 738.
  EXPECT_EQ(refused.window, (TRect{61, 68, 61 + 955, 68 + 68}));
  EXPECT_TRUE(refused.topmost);
  EXPECT_FALSE(refused.registered);
  EXPECT_EQ(refused.barpos, 0);
  EXPECT_EQ(refused.work_area, (TRect{0, 0, 1024, 738}));
  ASSERT_FALSE(later_appbar.empty());
  // The first docking after the refusal asks for 68, the described height, not the docked 64.
  EXPECT_EQ(later_appbar.front(), "appbar ABM_NEW edge=1 0,0,1024,68 = 1");
  EXPECT_EQ(later.window, (TRect{0, 0, 1024, 64}));
  EXPECT_EQ(StoredDockingEdge(), 1);
}

TEST_F(DockingScenario, ARefusedRegistrationIsNeverRemoved) {
  options.shell_accepts_toolbars = false;
  RunProgram(nullptr, 3000);
  const std::vector<std::string> appbar = AppbarLines();
  // The refused registration leaves a single appbar line with result 0, and no ABM_REMOVE follows
  // at shut-down.
  EXPECT_EQ(appbar, (std::vector<std::string>{"appbar ABM_NEW edge=3 0,670,1024,738 = 0"}));
  // The bottom edge is stored even though the shell refused it.
  EXPECT_EQ(StoredDockingEdge(), 2);
}

TEST_F(DockingScenario, ShutDownGivesTheStripBackAfterTheWindowIsHidden) {
  // No scheduled actions; the run simply reaches its end and shuts down.
  RunProgram(nullptr, 3000);
  const std::vector<std::string> log = Os().Log();
  std::vector<std::string> tail;
  for (const std::string& line : log) {
    if (line == "hide Divozar" || line.starts_with("appbar ABM_REMOVE")) tail.push_back(line);
  }
  EXPECT_EQ(tail, (std::vector<std::string>{"hide Divozar", "appbar ABM_REMOVE edge=3 0,670,1024,738 = 1"}));
  // Removing the strip gives the work area back its full height.
  EXPECT_EQ(Os().WorkArea(0), (TRect{0, 0, 1024, 738}));
}

TEST_F(DockingScenario, AFailedWriteShowsTheErrorBoxAndKeepsThePlacementAndTheOldBarpos) {
  // A name that fits but leaves no room for the temporary file of a rewrite:
  // the settings can be read, never written.
  options.registry_file = folder + "/" + std::string(250, 'r');
  WriteRegistryText(kSettingsSection + "\"WoIstDieBar\"=dword:00000001\n");
  // Error boxes close themselves after 100, so the run goes on past them.
  Os().AutoCloseBoxes(100);
  DockState after_start, after_toggle;
  std::size_t boxes_after_start = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(1500, [&] {
          after_start = Capture();
          boxes_after_start = os.ShownBoxes().size();
          Toggle();
          after_toggle = Capture();
        });
      },
      2500);

  const std::vector<headless::Box>& boxes = Os().ShownBoxes();
  // One box at start-up, one from the toggle, both with the same caption, text and type.
  ASSERT_EQ(boxes.size(), 2u);
  for (const headless::Box& box : boxes) {
    EXPECT_EQ(box.caption, "Zantrel Divozar V2");
    EXPECT_EQ(box.text, "Fehler beim Setzen der Daten f\xC3\xBCr 'WoIstDieBar'");
    EXPECT_EQ(box.type, TMsgDlgType::mtError);
  }
  EXPECT_EQ(boxes_after_start, 1u);
  // Start-up docks at the top and registers even though writing the edge failed.
  EXPECT_EQ(after_start.window, (TRect{0, 0, 1024, 64}));
  EXPECT_TRUE(after_start.registered);
  EXPECT_TRUE(after_start.topmost);
  EXPECT_EQ(after_start.barpos, 1);
  // The docking at the bottom stays in force; the edge is not taken over.
  EXPECT_EQ(after_toggle.window, (TRect{0, 674, 1024, 738}));
  EXPECT_TRUE(after_toggle.registered);
  // The window moved to the bottom, but barpos keeps the 1 from start-up, and the stored edge
  // stays 1.
  EXPECT_EQ(after_toggle.barpos, 1);
  EXPECT_EQ(StoredDockingEdge(), 1);
}

TEST_F(DockingScenario, ATickRunsInsideTheDockingBeforeTheBarIsMoved) {
  // Every banner reply asks for the next banner in 5 seconds, so the tick at
  // 5 s requests one: that request shows where the tick ran.
  std::vector<std::string> log;
  // The activity counter, lowered by a tick, shows whether the tick ran during the toggle.
  int activity_before = 0, activity_after = 0;
  bool registered_after = false;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({RecordPage("next=5")}, BannerService::AfterTheList::RepeatLast).Web());
        os.At(5000, [&] {  // queued before the tick due at the same moment
          activity_before = BarInspector::activity(Bar());
          os.ClearLog();
          Toggle();
          log = os.Log();
          activity_after = BarInspector::activity(Bar());
          registered_after = BarInspector::appbarregistered(Bar());
        });
      },
      6000);

  // One tick ran inside Toggle, between its start and its return.
  EXPECT_EQ(activity_after, activity_before - 1);
  std::vector<std::string> order;
  for (const std::string& line : log) {
    if (line.starts_with("appbar ABM_SETPOS") || line.starts_with("move Divozar 0,0 ") ||
        (line.starts_with("navigate banners") && line.ends_with("/newdivozar/getbanner.php"))) {
      // Keeps the first two words: "appbar ABM_SETPOS edge=..." becomes "appbar ABM_SETPOS" and
      // "move Divozar 0,0 ..." becomes "move Divozar".
      order.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
    }
  }
  // The tick's banner request falls after SETPOS and before the window is moved, yet the move
  // still lands at the top.
  EXPECT_EQ(order, (std::vector<std::string>{"appbar ABM_SETPOS", "navigate banners", "move Divozar"}));
  EXPECT_EQ(Os().WindowRect("Divozar"), (TRect{0, 0, 1024, 64}));
  EXPECT_TRUE(registered_after);
}

TEST_F(DockingScenario, ADockingAskedForWhileAnotherDispatchesIsDropped) {
  StoreDockingEdge(2);
  DockState state;
  std::vector<std::string> appbar;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(2000, [&] {
          // A DockAt(2) is queued as SETPOS is seen, so it is dispatched while the toggle's
          // docking is still running.
          os.SetToolbarAdjust([&os, this](TAppBarMessage message, APPBARDATA&) {
            if (message == TAppBarMessage::ABM_SETPOS) os.Queue([this] { Bar().DockAt(2); });
          });
          os.ClearLog();
          Toggle();
          // The hook is removed right after the toggle, so later messages of the run are not
          // changed.
          os.SetToolbarAdjust(nullptr);
          appbar = AppbarLines();
          state = Capture();
        });
      },
      3000);
  // Only the toggle's four messages appear; the DockAt(2) queued inside it sent none.
  EXPECT_EQ(appbar, (std::vector<std::string>{
                        "appbar ABM_REMOVE edge=3 0,670,1024,738 = 1",
                        "appbar ABM_NEW edge=1 0,0,1024,64 = 1",
                        "appbar ABM_QUERYPOS edge=1 0,0,1024,64 -> 0,0,1024,64 = 1",
                        "appbar ABM_SETPOS edge=1 0,0,1024,64 -> 0,0,1024,64 = 1",
                    }));
  // The bar stays at the top with barpos 1 and edge 1 stored, as the toggle left it.
  EXPECT_EQ(state.window, (TRect{0, 0, 1024, 64}));
  EXPECT_EQ(state.barpos, 1);
  EXPECT_EQ(StoredDockingEdge(), 1);
}

}  // namespace
}  // namespace divozar
