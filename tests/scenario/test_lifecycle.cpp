// Start-up and shut-down of the whole program on the headless platform.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/program.h"
#include "banner_service.h"
#include "bar/service_addresses.h"
#include "bar_inspector.h"
#include "fixture.h"

namespace divozar {
namespace {

// Index of the first log line that starts with `prefix`, or -1.
long FirstLine(const std::vector<std::string>& log, const std::string& prefix) {
  auto it = std::find_if(log.begin(), log.end(), [&](const std::string& line) { return line.starts_with(prefix); });
  return it == log.end() ? -1 : static_cast<long>(it - log.begin());
}

std::vector<std::string> BannerNavigations(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (line.starts_with("navigate banners ")) lines.push_back(line);
  }
  return lines;
}

using LifecycleScenario = BarScenario;

TEST_F(LifecycleScenario, StartsInOrderWithTheInitialStateAndShutsDownInOrder) {
  struct {
    int activity = 0, countdown = 0, clickguard = 1, barpos = 9;
    bool registered = false, panel5_visible = true, skips_taskbar = false;
    std::string balance_caption;
  } seen;
  const int exit_code = RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({}).Web());  // no reply: the countdown keeps its start value
        os.At(10, [&] {
          TDivozar& bar = Bar();
          seen.activity = BarInspector::activity(bar);
          seen.countdown = BarInspector::countdown(bar);
          seen.clickguard = BarInspector::clickguard(bar);
          seen.barpos = BarInspector::barpos(bar);
          seen.registered = BarInspector::appbarregistered(bar);
          seen.panel5_visible = ControlOf(bar, "Panel5").Visible();
          seen.balance_caption = ControlOf<TLabel>(bar, "guthaben").Caption();
          seen.skips_taskbar = os.SkipsTaskbar("Divozar");
        });
      },
      500);

  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(seen.activity, 60);
  EXPECT_EQ(seen.countdown, -1);
  EXPECT_EQ(seen.clickguard, 0);
  EXPECT_EQ(seen.barpos, 0);
  EXPECT_TRUE(seen.registered);
  EXPECT_FALSE(seen.panel5_visible);
  EXPECT_EQ(seen.balance_caption, "bitte einloggen");
  EXPECT_TRUE(seen.skips_taskbar);

  // Shown: taskbar button gone, docked, first banner asked for, then visible.
  // Closed: hidden, then the strip given back.
  const std::vector<std::string>& log = Os().Log();
  // No hook library lies beside the program: none is loaded, called or released.
  EXPECT_EQ(FirstLine(log, "library "), -1);
  const long skip = FirstLine(log, "skiptaskbar Divozar");
  const long dock = FirstLine(log, "appbar ABM_NEW");
  const long banner = FirstLine(log, "navigate banners " + BannerPageAddress());
  const long shown = FirstLine(log, "show Divozar");
  const long hidden = FirstLine(log, "hide Divozar");
  const long removed = FirstLine(log, "appbar ABM_REMOVE");
  ASSERT_GE(skip, 0);
  EXPECT_LT(skip, dock);
  EXPECT_LT(dock, banner);
  EXPECT_LT(banner, shown);
  EXPECT_LT(shown, hidden);
  EXPECT_LT(hidden, removed);
  EXPECT_EQ(Os().WindowVisible("Divozar"), false);
}

TEST_F(LifecycleScenario, ASecondInstanceEndsSilentlyBeforeAnyWindowAndTheFirstRunsOn) {
  int second_exit = -1;
  std::vector<std::string> second_log;
  bool second_had_window = true;
  int first_activity_after = 0;
  const int first_exit = RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(3000, [&] {
          headless::HeadlessPlatform second(options);  // same user: same runtime folder
          second_exit = ProgramMain(second);
          second_log = second.Log();
          try {
            second.WindowRect("Divozar");
          } catch (const std::out_of_range&) {
            second_had_window = false;
          }
        });
        os.At(5500, [&] { first_activity_after = BarInspector::activity(Bar()); });
      },
      6000);

  EXPECT_EQ(second_exit, 0);
  EXPECT_TRUE(second_log.empty()) << second_log.front();
  EXPECT_FALSE(second_had_window);
  EXPECT_EQ(first_exit, 0);
  EXPECT_EQ(first_activity_after, 55);  // the first bar ticked on undisturbed
  EXPECT_TRUE(Os().ShownBoxes().empty());
}

// The guard is let go only after the bar's shut-down: a start made while a
// hook library is being uninstalled still meets the running instance.
TEST_F(LifecycleScenario, ASecondStartDuringTheShutDownEndsSilently) {
  int second_exit = -1;
  std::vector<std::string> second_log = {"not started"};
  headless::LibraryFile library;
  library.on_uninstall = [&] {
    headless::HeadlessPlatform::Options second_options = options;
    second_options.library_files.clear();
    headless::HeadlessPlatform second(second_options);
    second.At(200, [&second] { second.Loop().RequestQuit(); });  // ends it should it run
    second_exit = ProgramMain(second);
    second_log = second.Log();
  };
  options.library_files[options.exe_name.substr(0, options.exe_name.rfind('/') + 1) + "MouseHook.dll"] = library;
  ASSERT_EQ(RunProgram(nullptr, 500), 0);
  EXPECT_GE(FirstLine(Os().Log(), "library call MouseHook.dll UninstallHook"), 0);
  EXPECT_EQ(second_exit, 0);
  EXPECT_TRUE(second_log.empty()) << second_log.front();
}

TEST_F(LifecycleScenario, TheGuardIsFreedAtTheEndSoTheNextStartRuns) {
  ASSERT_EQ(RunProgram(nullptr, 200), 0);
  ResetPlatform();
  ASSERT_EQ(RunProgram(nullptr, 200), 0);
  EXPECT_GE(FirstLine(Os().Log(), "show Divozar"), 0);
}

TEST_F(LifecycleScenario, WithoutARuntimeFolderTheBarRunsUnguarded) {
  options.runtime_folder.reset();
  ASSERT_EQ(RunProgram(nullptr, 200), 0);
  EXPECT_GE(FirstLine(Os().Log(), "show Divozar"), 0);
}

TEST_F(LifecycleScenario, FirstStartCreatesTheEmptyKeyAndWritesTheEdgeOnlyWhenDocking) {
  RunProgram(nullptr, 200);
  EXPECT_NE(RegistryText().find("[HKEY_CURRENT_USER\\Software\\Zantrel\\Divozar\\V2]"), std::string::npos);
  EXPECT_EQ(StoredDockingEdge(), 2);
}

TEST_F(LifecycleScenario, AnUnreadableSettingsFileDocksAtTheBottomWithoutAMessage) {
  // A folder where the file should be: it can be neither read nor replaced.
  ASSERT_EQ(mkdir(options.registry_file.c_str(), 0700), 0);
  Os().AutoCloseBoxes(10);
  int barpos = -1;
  RunProgram([&](headless::HeadlessPlatform& os) { os.At(100, [&] { barpos = BarInspector::barpos(Bar()); }); }, 300);
  EXPECT_EQ(barpos, 0);
  EXPECT_EQ(Os().WindowRect("Divozar"), (TRect{0, 670, 1024, 734}));
  EXPECT_TRUE(Os().ShownBoxes().empty());
}

TEST_F(LifecycleScenario, AFailedWriteWhileShowingLeavesTheFirstBannerToTheCountdown) {
  // A name that fits but leaves no room for the temporary file of a rewrite:
  // the settings can be read, never written.
  options.registry_file = folder + "/" + std::string(250, 'r');
  WriteRegistryText("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zantrel\\Divozar\\V2]\n");
  Os().AutoCloseBoxes(100);
  Os().SetWeb(BannerService({}).Web());
  std::vector<std::string> at_24s;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(24500, [&] { at_24s = BannerNavigations(os.Log()); });
        // The pointer keeps moving, so every tick is an active one.
        for (int t = 900; t < 26000; t += 1000) os.At(t, [&os, t] { os.SetPointer(TPoint{t / 1000, 1}); });
      },
      26000);

  ASSERT_EQ(Os().ShownBoxes().size(), 1u);
  EXPECT_EQ(Os().ShownBoxes()[0].text, "Fehler beim Setzen der Daten f\xC3\xBCr 'WoIstDieBar'");
  EXPECT_EQ(Os().ShownBoxes()[0].caption, "Zantrel Divozar V2");
  EXPECT_TRUE(at_24s.empty());  // neither the first request nor the panel step ran
  const std::vector<std::string> all = BannerNavigations(Os().Log());
  ASSERT_FALSE(all.empty());  // the 25th active tick asks (then the rules re-issue it)
  EXPECT_EQ(all[0], "navigate banners " + BannerPageAddress());
}

}  // namespace
}  // namespace divozar
