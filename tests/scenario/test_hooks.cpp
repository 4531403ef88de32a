// Right clicks in the panes and the optional hook libraries, from start-up to
// shut-down on the headless platform.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"

namespace divozar {
namespace {

using headless::LibraryFile;

// Only these two paths, beside the program, are looked at; the same files placed elsewhere are not
// loaded.
const std::string kKeyboard = "/opt/zantrel/KeyboardHook.dll";
const std::string kMouse = "/opt/zantrel/MouseHook.dll";

// The hook steps of a run, with the steps they must stand between: the
// taskbar button goes before the installs, the docking after them, and the
// strip is given back after the releases.
std::vector<std::string> HookSteps(const std::vector<std::string>& log) {
  std::vector<std::string> steps;
  for (const std::string& line : log) {
    if (line.starts_with("library ") || line.starts_with("mousehook ") || line == "skiptaskbar Divozar") {
      steps.push_back(line);
    } else if (line.starts_with("appbar ABM_NEW") || line.starts_with("appbar ABM_REMOVE")) {
      // The prefix "appbar " is seven characters long, so this cuts at the space after the message
      // name. It drops the edge and the rectangle, which keeps the expected steps independent of
      // where the bar docks.
      steps.push_back(line.substr(0, line.find(' ', 7)));
    }
  }
  return steps;
}

using HooksScenario = BarScenario;

TEST_F(HooksScenario, LibrariesAreLoadedInstalledAndReleasedAsFarAsTheyArePresent) {
  // The default file stands for a usable library. Each of the others differs in one property: a
  // folder, a file that cannot be loaded, or an export list missing UninstallHook or InstallHook.
  const LibraryFile library;
  LibraryFile a_folder;
  a_folder.folder = true;
  LibraryFile not_a_library;
  not_a_library.loadable = false;
  LibraryFile without_uninstall;
  without_uninstall.exports = {"InstallHook"};
  LibraryFile without_install;
  without_install.exports = {"UninstallHook", "Something"};

  const std::vector<std::string> start = {"mousehook set"};
  // These are the steps from loading the mouse library onward, shared by every row in which only
  // the mouse library ends up loaded. The taskbar-button step comes before the install, docking
  // follows the install, and the strip is given back last.
  const std::vector<std::string> mouse_only_rest = {"library load " + kMouse,
                                                    "skiptaskbar Divozar",
                                                    "library call MouseHook.dll InstallHook {W}",
                                                    "appbar ABM_NEW",
                                                    "mousehook unhook",
                                                    "library call MouseHook.dll UninstallHook",
                                                    "library release MouseHook.dll",
                                                    "appbar ABM_REMOVE"};
  struct Row {
    std::string what;
    std::map<std::string, LibraryFile> files;
    std::vector<std::string> steps;  // {W}: the bar's window
    bool keyboard_loaded, mouse_loaded;
  };
  auto with = [&](std::vector<std::string> head) {
    head.insert(head.end(), mouse_only_rest.begin(), mouse_only_rest.end());
    return head;
  };
  // A keyboard library that fails any check never gets InstallHook called. A folder leaves no log
  // line, an unloadable file logs a failed load and needs no release, and a missing export
  // releases the library right after loading. The mouse library is still used in every one of
  // these rows.
  const std::vector<Row> table = {
      {"neither library",
       {},
       {"mousehook set", "skiptaskbar Divozar", "appbar ABM_NEW", "mousehook unhook", "appbar ABM_REMOVE"},
       false,
       false},
      {"only the mouse library", {{kMouse, library}}, with(start), false, true},
      {"a keyboard library that is a folder", {{kKeyboard, a_folder}, {kMouse, library}}, with(start), false, true},
      {"a keyboard library that is no library",
       {{kKeyboard, not_a_library}, {kMouse, library}},
       with({"mousehook set", "library load " + kKeyboard + " failed"}),
       false,
       true},
      {"a keyboard library without UninstallHook",
       {{kKeyboard, without_uninstall}, {kMouse, library}},
       with({"mousehook set", "library load " + kKeyboard, "library release KeyboardHook.dll"}),
       false,
       true},
      {"a keyboard library without InstallHook",
       {{kKeyboard, without_install}, {kMouse, library}},
       with({"mousehook set", "library load " + kKeyboard, "library release KeyboardHook.dll"}),
       false,
       true},
      {"a library elsewhere than beside the program",
       {{"/opt/KeyboardHook.dll", library}, {"/opt/zantrel/lib/MouseHook.dll", library}},
       {"mousehook set", "skiptaskbar Divozar", "appbar ABM_NEW", "mousehook unhook", "appbar ABM_REMOVE"},
       false,
       false},
      {"both libraries",
       {{kKeyboard, library}, {kMouse, library}},
       {"mousehook set", "library load " + kKeyboard, "library load " + kMouse, "skiptaskbar Divozar",
        "library call KeyboardHook.dll InstallHook {W}", "library call MouseHook.dll InstallHook {W}", "appbar ABM_NEW",
        "mousehook unhook", "library call KeyboardHook.dll UninstallHook", "library release KeyboardHook.dll",
        "library call MouseHook.dll UninstallHook", "library release MouseHook.dll", "appbar ABM_REMOVE"},
       true,
       true},
  };

  for (const Row& row : table) {
    SCOPED_TRACE(row.what);
    // Each row runs the whole program from start-up to shut-down, so it needs a fresh platform
    // holding only its own files.
    ResetPlatform();
    options.library_files = row.files;
    unsigned long window = 0;
    bool keyboard_loaded = false, mouse_loaded = false;
    const int exit_code = RunProgram(
        [&](headless::HeadlessPlatform& os) {
          // At 100 ms the bar is running, so the loaded libraries are sampled between install and
          // release; 300 ms is the length of the run.
          os.At(100, [&] {
            TDivozar& bar = Bar();
            window = bar.Handle();
            const std::vector<std::string> held = os.LoadedLibraries();
            keyboard_loaded = std::find(held.begin(), held.end(), kKeyboard) != held.end();
            mouse_loaded = std::find(held.begin(), held.end(), kMouse) != held.end();
          });
        },
        300);
    EXPECT_EQ(exit_code, 0);
    // A zero handle would mean the step at 100 ms never ran, and the {W} replacement below could
    // not match the log.
    ASSERT_NE(window, 0u);
    std::vector<std::string> expected = row.steps;
    for (std::string& step : expected) {
      // {W} stands for the bar's window handle, written in decimal as the log prints it.
      if (step.ends_with("{W}")) step.replace(step.size() - 3, 3, std::to_string(window));
    }
    EXPECT_EQ(HookSteps(Os().Log()), expected);
    EXPECT_EQ(keyboard_loaded, row.keyboard_loaded);
    EXPECT_EQ(mouse_loaded, row.mouse_loaded);
    // After shut-down, whichever row ran, every library has been released and no error box was
    // shown.
    EXPECT_TRUE(Os().LoadedLibraries().empty());
    EXPECT_TRUE(Os().ShownBoxes().empty());
  }
}

TEST_F(HooksScenario, RightClicksReachNoPaneWhileTheBarRuns) {
  using B = TMouseButton;
  using A = TMouseAction;
  struct Seen {
    std::string target;
    B button;
    A action;
    bool passed;
  };
  std::vector<Seen> seen;
  bool installed_while_running = false;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(100, [&] {
          TDivozar& bar = Bar();
          installed_while_running = os.MouseHookInstalled();
          // Three panes and three other controls; each one receives every button with every
          // action, 6 × 3 × 3 = 54 events.
          const std::vector<TControl*> targets = {
              &ControlOf<TWebBrowser>(bar, "banners"), &ControlOf<TWebBrowser>(bar, "infos"),
              &ControlOf<TWebBrowser>(bar, "helper"),  &ControlOf(bar, "Panel1"),
              &ControlOf<TLabel>(bar, "guthaben"),     &ControlOf(bar, "Image4")};
          for (TControl* target : targets) {
            for (B button : {B::Left, B::Middle, B::Right}) {
              for (A action : {A::Press, A::Release, A::DoubleClick})
                seen.push_back({target->Name(), button, action, os.SendMouse(*target, button, action)});
            }
          }
        });
      },
      300);

  ASSERT_TRUE(installed_while_running);
  ASSERT_EQ(seen.size(), 6u * 3u * 3u);
  for (const Seen& s : seen) {
    const bool pane = s.target == "banners" || s.target == "infos" || s.target == "helper";
    // Only a right press or a right release on a pane is held back. A right double click, the
    // other buttons and every other control all pass.
    const bool kept = pane && s.button == B::Right && s.action != A::DoubleClick;
    EXPECT_EQ(s.passed, !kept) << s.target << " button " << static_cast<int>(s.button) << " action "
                               << static_cast<int>(s.action);
  }
  EXPECT_FALSE(Os().MouseHookInstalled());  // gone with the bar
}

TEST_F(HooksScenario, WithoutAMouseFilterRightClicksReachThePanesAndNothingIsSaid) {
  // With no mouse filter available, right clicks on a pane pass and no box tells the user.
  // Shut-down still gives the strip back but has no hook to remove.
  options.mouse_hooks_available = false;
  bool right_press = false, right_release = false;
  const int exit_code = RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.At(100, [&] {
          TWebBrowser& banners = ControlOf<TWebBrowser>(Bar(), "banners");
          right_press = os.SendMouse(banners, TMouseButton::Right, TMouseAction::Press);
          right_release = os.SendMouse(banners, TMouseButton::Right, TMouseAction::Release);
        });
      },
      300);
  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(right_press);
  EXPECT_TRUE(right_release);
  EXPECT_TRUE(Os().ShownBoxes().empty());
  // Nothing was installed, so nothing is taken away.
  const std::vector<std::string> steps = HookSteps(Os().Log());
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "mousehook unhook"), 0);
  EXPECT_GE(std::count(steps.begin(), steps.end(), "appbar ABM_REMOVE"), 1);
}

}  // namespace
}  // namespace divozar
