// The information dialog and the info command, on the headless platform in
// virtual time.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "bar/service_addresses.h"
#include "bar_inspector.h"
#include "fixture.h"
#include "platform/system/tray.h"
#include "settings/build_config.h"
#include "ui/bar_info.h"

namespace divozar {
namespace {

using BI = BarInspector;

// The dialog's second label must read this at every showing, whatever it was set to while the
// dialog was hidden.
const std::string kVersionLine = std::string("Version: ") + DIVOZAR_BAR_VERSION_SETTING;
// This is the text of the error box raised when the info command runs while the dialog is already
// showing.
const std::string kVisibleModalError = "Aus einem sichtbaren Fenster kann kein modales gemacht werden.";

// Index of the first log line equal to `line` at or after `from`, or -1.
long LineAt(const std::vector<std::string>& log, const std::string& line, long from = 0) {
  // from must lie between 0 and the log's size. The result is an index into the whole log, not an
  // offset from from.
  auto it = std::find(log.begin() + from, log.end(), line);
  return it == log.end() ? -1 : static_cast<long>(it - log.begin());
}

class InfoDialogScenario : public BarScenario {
 protected:
  // The one information dialog, made right after the bar.
  Tappinfo& Dialog() {
    // The dialog is looked up by type among the application's forms, so a lookup made at any
    // moment of the run finds the current dialog. If there is none, the logic_error fails the
    // test.
    for (TForm* form : Bar().Application().Forms()) {
      if (auto* dialog = dynamic_cast<Tappinfo*>(form)) return *dialog;
    }
    throw std::logic_error("no information dialog");
  }

  // The info command as the message loop runs a command at `time_ms`: an
  // escaping error ends in the standard error box. `returned` counts the
  // calls that have come back.
  void InfoAt(std::int64_t time_ms, int* returned = nullptr) {
    // Guarded turns an error escaping infoExecute into the error box. The counter rises only after
    // infoExecute returns, and a modal showing returns only when it closes, so the counter tells
    // whether the dialog is still open.
    Os().At(time_ms, [this, returned] {
      TDivozar& bar = Bar();
      bar.Application().Guarded([&bar] { bar.infoExecute(nullptr); });
      if (returned != nullptr) ++*returned;
    });
  }

  void ClickAt(std::int64_t time_ms, TControl* (*control)(Tappinfo&)) {
    // The control is picked from the dialog when the step runs, not when it is scheduled.
    Os().At(time_ms, [this, control] { Os().Click(*control(Dialog())); });
  }
  static TControl* CloseButton(Tappinfo& dialog) { return dialog.SpeedButton1; }
  static TControl* MailLink(Tappinfo& dialog) { return dialog.Label4; }
  static TControl* HomeLink(Tappinfo& dialog) { return dialog.Label5; }
};

TEST_F(InfoDialogScenario, ShowsModallyWhileTheBarTicksAndTakesNoInputThenSchliessenCloses) {
  int returned = 0;
  // The starting values are the opposite of what the checks expect, so a sampling step that never
  // ran fails the checks instead of passing by default.
  struct {
    bool visible = false, modal = false, bar_enabled = true, bar_visible = false;
    THandle owner = 0, bar_owner = 1, bar = 0;
    int returned_while_open = -1;
    std::int32_t activity_at_open = 0, activity_later = 0;
    int background_width = 0, background_height = 0;
    std::string caption, label1, label2, label3, label4, label5, button;
  } open;
  struct {
    bool visible = true, modal = true, bar_enabled = false;
  } closed;
  const int exit_code = RunProgram(
      [&](headless::HeadlessPlatform& os) {
        InfoAt(1000, &returned);
        os.At(1500, [&] {
          Tappinfo& dialog = Dialog();
          open.visible = os.WindowVisible("appinfo");
          open.modal = os.WindowModal("appinfo");
          open.bar_enabled = os.WindowEnabled("Divozar");
          open.bar_visible = os.WindowVisible("Divozar");
          // The dialog belongs to the bar's window, which belongs to none.
          open.owner = os.WindowOwner("appinfo");
          open.bar_owner = os.WindowOwner("Divozar");
          open.bar = Bar().Handle();
          // Activity is sampled at 1500 and 4500 ms, and the checks expect it to fall by one at
          // each one-second tick. Three ticks therefore give a difference of 3, which shows that
          // the bar's timer runs inside the modal loop.
          open.activity_at_open = BI::activity(Bar());
          open.caption = dialog.Caption;
          open.label1 = dialog.Label1->Caption();
          open.label2 = dialog.Label2->Caption();
          open.label3 = dialog.Label3->Caption();
          open.label4 = dialog.Label4->Caption();
          open.label5 = dialog.Label5->Caption();
          open.button = dialog.SpeedButton1->Caption();
          // An empty picture is recorded as 0 by 0, so the size checks fail instead of reading an
          // unset size.
          open.background_width = dialog.Image1->Picture.Empty() ? 0 : dialog.Image1->Picture.Width;
          open.background_height = dialog.Image1->Picture.Empty() ? 0 : dialog.Image1->Picture.Height;
          // The bar's window takes no input: a click on it is dropped.
          os.Click(ControlOf<TLabel>(Bar(), "guthaben"));
        });
        os.At(4500, [&] {
          open.activity_later = BI::activity(Bar());
          // The counter is still 0 here, because infoExecute does not return while the dialog
          // shows.
          open.returned_while_open = returned;
        });
        ClickAt(5000, CloseButton);
        os.At(5100, [&] {
          closed.visible = os.WindowVisible("appinfo");
          closed.modal = os.WindowModal("appinfo");
          closed.bar_enabled = os.WindowEnabled("Divozar");
        });
      },
      6000);

  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(open.visible);
  EXPECT_TRUE(open.modal);
  EXPECT_FALSE(open.bar_enabled);
  EXPECT_TRUE(open.bar_visible);  // insensitive, not hidden
  EXPECT_EQ(open.owner, open.bar);
  EXPECT_EQ(open.bar_owner, 0u);
  EXPECT_EQ(open.returned_while_open, 0);
  // The one-second tick goes on inside the dialog's loop: three ticks in three seconds.
  EXPECT_EQ(open.activity_at_open - open.activity_later, 3);
  EXPECT_EQ(open.caption, "Informationen");
  EXPECT_EQ(open.label1, "Zantrel\nDivozar V2");
  EXPECT_EQ(open.label2, kVersionLine);
  EXPECT_EQ(open.label3, std::string("Zantrel ist ein Projekt von \n\n") + DIVOZAR_OPERATOR_NAME_SETTING + "\n" +
                             DIVOZAR_OPERATOR_STREET_SETTING + "\n\n" + DIVOZAR_OPERATOR_TOWN_SETTING);
  EXPECT_EQ(open.label4, DIVOZAR_CONTACT_MAIL_SETTING);
  EXPECT_EQ(open.label5, ServiceBaseAddress());
  EXPECT_EQ(open.button, "Schließen");
  EXPECT_EQ(open.background_width, 300);
  EXPECT_EQ(open.background_height, 200);
  EXPECT_FALSE(closed.visible);
  EXPECT_FALSE(closed.modal);
  EXPECT_TRUE(closed.bar_enabled);
  EXPECT_EQ(returned, 1);
  EXPECT_NE(LineAt(Os().Log(), "click guthaben ignored"), -1);
  EXPECT_TRUE(Os().ShownBoxes().empty());
}

TEST_F(InfoDialogScenario, SecondInfoShowsTheErrorBoxAndLeavesTheOpenDialogAsItWas) {
  int returned = 0;
  struct Seen {
    bool visible = false, bar_enabled = true;
    TRect rect;
    std::string label2;
  };
  Seen before, with_box, after_box;
  std::vector<headless::Box> boxes;
  THandle bar_handle = 0;
  bool visible_after_close = true, bar_enabled_after_close = false;
  auto look = [this](Seen& seen) {
    seen.visible = Os().WindowVisible("appinfo");
    seen.bar_enabled = Os().WindowEnabled("Divozar");
    seen.rect = Os().WindowRect("appinfo");
    seen.label2 = Dialog().Label2->Caption();
  };
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        InfoAt(1000, &returned);
        os.At(1500, [&] { look(before); });
        // As from the tray menu, which stays usable while the dialog is open.
        InfoAt(2000, &returned);
        os.At(2500, [&] {
          look(with_box);
          boxes = os.ShownBoxes();
          bar_handle = Bar().Handle();
        });
        os.At(3000, [&] { os.CloseTopBox(); });
        os.At(3500, [&] { look(after_box); });
        ClickAt(4000, CloseButton);
        os.At(4100, [&] {
          visible_after_close = os.WindowVisible("appinfo");
          bar_enabled_after_close = os.WindowEnabled("Divozar");
        });
      },
      5000);

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Zantrel Divozar V2");
  EXPECT_EQ(boxes[0].text, kVisibleModalError);
  EXPECT_EQ(boxes[0].type, TMsgDlgType::mtError);
  // The box is owned by the bar's window, not by the dialog.
  EXPECT_EQ(boxes[0].owner, bar_handle);
  // The failed showing changes neither the open dialog's place nor its version line, and the bar
  // stays without input.
  for (const Seen* seen : {&with_box, &after_box}) {
    EXPECT_TRUE(seen->visible);
    EXPECT_FALSE(seen->bar_enabled);  // the failed showing gives the bar no input back
    EXPECT_EQ(seen->rect, before.rect);
    EXPECT_EQ(seen->label2, before.label2);
  }
  EXPECT_FALSE(visible_after_close);
  EXPECT_TRUE(bar_enabled_after_close);
  EXPECT_EQ(returned, 2);
  // One showing only: the failed one ran no FormShow and showed nothing.
  const auto& log = Os().Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "show appinfo"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "hide appinfo"), 1);
}

TEST_F(InfoDialogScenario, TerminateWhileOpenClosesTheDialogAndEndsInOrder) {
  // Edge 1 is stored beforehand and must still be 1 afterwards, so closing down gives the strip
  // back without forgetting the edge.
  StoreDockingEdge(1);
  int returned = 0;
  std::int64_t ended_at = 0;
  const int exit_code = RunProgram(
      [&](headless::HeadlessPlatform& os) {
        InfoAt(1000, &returned);
        // The close command, as from the tray menu.
        os.At(3000, [&] { Bar().Application().Terminate(); });
      },
      60000);
  // The run was allowed 60 s. Ending before 4000 ms shows that Terminate at 3000 ms ended both the
  // dialog's loop and the program within one second.
  ended_at = Os().Now();

  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(returned, 1);
  EXPECT_LT(ended_at, 4000);
  EXPECT_FALSE(Os().WindowVisible("appinfo"));
  EXPECT_FALSE(Os().WindowVisible("Divozar"));
  // The dialog goes first and gives the bar its input back, then the bar
  // closes down and gives its strip back; the stored edge is kept.
  const auto& log = Os().Log();
  // These are the first occurrences of hiding the dialog, enabling the bar and hiding the bar,
  // which must come in that order.
  const long hide_dialog = LineAt(log, "hide appinfo");
  const long enable_bar = LineAt(log, "enable Divozar");
  const long hide_bar = LineAt(log, "hide Divozar");
  ASSERT_NE(hide_dialog, -1);
  EXPECT_LT(hide_dialog, enable_bar);
  EXPECT_LT(enable_bar, hide_bar);
  // The full primary work area, from 0 to 738, means the bar's strip was given back.
  EXPECT_EQ(Os().WorkArea(0), (TRect{0, 0, 1024, 738}));
  EXPECT_EQ(StoredDockingEdge(), 1);
  EXPECT_TRUE(Os().ShownBoxes().empty());
}

TEST_F(InfoDialogScenario, CentredOnTheWholeDesktopAtTheFirstShowingAndKeptThere) {
  struct Case {
    const char* name;
    std::vector<headless::Monitor> monitors;
    TPoint place;
  };
  // The 300 by 200 dialog is centred on the rectangle bounding all monitors' full screens, not
  // their work areas, using integer division. For one monitor this gives (1024-300)/2 = 362 and
  // (768-200)/2 = 284; the odd sizes give 362.5 and 284.5, which are cut to the same values. Side
  // by side the desktop is 3200 by 1080, giving 1450 and 440; stacked it is 1920 by 1848, giving
  // 810 and 824.
  const std::vector<Case> cases = {
      {"one monitor", {{{0, 0, 1024, 768}, {0, 0, 1024, 738}}}, {362, 284}},
      {"odd sizes drop the remainder", {{{0, 0, 1025, 769}, {0, 0, 1025, 739}}}, {362, 284}},
      {"two side by side",
       {{{0, 0, 1280, 1024}, {0, 0, 1280, 994}}, {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1080}}},
       {1450, 440}},
      {"two stacked, the second narrower",
       {{{0, 0, 1920, 1080}, {0, 0, 1920, 1050}}, {{0, 1080, 1024, 1848}, {0, 1080, 1024, 1848}}},
       {810, 824}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.monitors = c.monitors;
    // Each case runs on its own platform with its own monitors.
    ResetPlatform();
    TRect first, second;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          InfoAt(1000);
          os.At(1500, [&] { first = os.WindowRect("appinfo"); });
          ClickAt(2000, CloseButton);
          // Moved while hidden: the next showing does not centre it again.
          os.At(2500, [&] { Dialog().SetBounds(7, 9, kInfoClientWidth, kInfoClientHeight); });
          InfoAt(3000);
          os.At(3500, [&] { second = os.WindowRect("appinfo"); });
          ClickAt(4000, CloseButton);
        },
        5000);
    EXPECT_EQ(first, (TRect{c.place.x, c.place.y, c.place.x + 300, c.place.y + 200}));
    EXPECT_EQ(second, (TRect{7, 9, 307, 209}));
  }
}

TEST_F(InfoDialogScenario, EveryShowingSetsTheVersionLineAgain) {
  std::string first, second;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        InfoAt(1000);
        os.At(1500, [&] { first = Dialog().Label2->Caption(); });
        ClickAt(2000, CloseButton);
        // The label is cut back to the bare prefix while hidden, so the second reading shows
        // whether the showing set it again.
        os.At(2500, [&] { Dialog().Label2->SetCaption("Version: "); });
        InfoAt(3000);
        os.At(3500, [&] { second = Dialog().Label2->Caption(); });
        ClickAt(4000, CloseButton);
      },
      5000);
  EXPECT_EQ(first, kVersionLine);
  EXPECT_EQ(second, kVersionLine);
  // Set before the window shows.
  const auto& log = Os().Log();
  const long hide = LineAt(log, "hide appinfo");
  // Searching from the first hide finds the second showing's lines, where the caption must be set
  // before the window shows.
  EXPECT_LT(LineAt(log, "caption Label2 " + kVersionLine, hide), LineAt(log, "show appinfo", hide));
}

TEST_F(InfoDialogScenario, LinksOpenTheMailAndTheHomeAddressWithTheBarAsParentAndTheDialogStaysOpen) {
  int returned = 0;
  bool visible = false;
  THandle bar_handle = 0, dialog_handle = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        InfoAt(1000, &returned);
        ClickAt(1500, MailLink);
        ClickAt(2000, HomeLink);
        os.At(2500, [&] {
          visible = os.WindowVisible("appinfo");
          bar_handle = Bar().Handle();
          dialog_handle = Dialog().Handle();
        });
        ClickAt(3000, CloseButton);
      },
      4000);
  EXPECT_EQ(Os().Openings(),
            (std::vector<std::string>{std::string("mailto:") + DIVOZAR_CONTACT_MAIL_SETTING, ServiceBaseAddress()}));
  // Both openings name the bar's window as parent, not the dialog's, and the two windows are
  // checked to be different.
  EXPECT_EQ(Os().OpeningParents(), (std::vector<THandle>{bar_handle, bar_handle}));
  EXPECT_NE(bar_handle, dialog_handle);
  EXPECT_TRUE(visible);
  EXPECT_EQ(returned, 1);  // still open until "Schließen"
  EXPECT_TRUE(Os().ShownBoxes().empty());
}

TEST_F(InfoDialogScenario, ARefusedAddressOpensNothingAndReportsNothing) {
  bool visible = false;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        // A build whose home address is no web address.
        os.At(500, [&] { Dialog().HomeAddress = "file:///etc/passwd"; });
        InfoAt(1000);
        ClickAt(1500, HomeLink);
        os.At(2000, [&] { visible = os.WindowVisible("appinfo"); });
        ClickAt(2500, CloseButton);
      },
      3000);
  EXPECT_TRUE(Os().Openings().empty());
  EXPECT_EQ(Os().RefusedOpenings(), (std::vector<std::string>{"file:///etc/passwd"}));
  EXPECT_TRUE(visible);
  EXPECT_TRUE(Os().ShownBoxes().empty());
}

// The roads a user takes: the pointer on the bar's button and on the
// dialog, and the tray menu, which stays usable while the dialog is open.
class InfoDialogRoads : public InfoDialogScenario {
 protected:
  // A press and release of the left button at a screen point.
  void PointerClickAt(std::int64_t time_ms, TPoint at) {
    // The press and the release happen in the same step at the same point.
    Os().At(time_ms, [this, at] {
      Os().SetPointer(at);
      Os().PressButton();
      Os().ReleaseButton();
    });
  }
  void TrayChoiceAt(std::int64_t time_ms, const std::string& caption) {
    // The tray menu is opened with a right click on the tray icon, and the entry is chosen 100 ms
    // later, once the menu is up.
    Os().At(time_ms, [this] { Os().TrayClick(TrayButton::Right, {1010, 760}); });
    Os().At(time_ms + 100, [this, caption] { Os().ChooseTrayEntry(caption); });
  }
  // The bar docks at the bottom of the 1024 x 738 work area (y 674); the
  // dialog is centred at 362, 284.
  static constexpr TPoint kImage7 = {1 + 151 + 8, 674 + 1 + 40 + 9};
  static constexpr TPoint kLabel5 = {362 + 176 + 20, 284 + 144 + 6};
  static constexpr TPoint kSchliessen = {362 + 224 + 35, 284 + 172 + 11};
};

TEST_F(InfoDialogRoads, TheBarsButtonOpensItAndThePointerUsesItsLinkAndItsButton) {
  bool open_after_click = false, open_after_link = false, open_after_close = true, reopened = false;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        PointerClickAt(1000, kImage7);
        os.At(1500, [&] { open_after_click = os.WindowVisible("appinfo"); });
        PointerClickAt(2000, kLabel5);
        os.At(2500, [&] { open_after_link = os.WindowVisible("appinfo"); });
        PointerClickAt(3000, kSchliessen);
        os.At(3500, [&] { open_after_close = os.WindowVisible("appinfo"); });
        PointerClickAt(4000, kImage7);
        os.At(4500, [&] { reopened = os.WindowVisible("appinfo"); });
        PointerClickAt(5000, kSchliessen);
      },
      6000);
  EXPECT_TRUE(open_after_click);
  EXPECT_TRUE(open_after_link);
  EXPECT_FALSE(open_after_close);
  EXPECT_TRUE(reopened);
  EXPECT_EQ(Os().Openings(), (std::vector<std::string>{ServiceBaseAddress()}));
  EXPECT_TRUE(Os().ShownBoxes().empty());
  const auto& log = Os().Log();
  // Two clicks on the bar's button give two showings, and the link opened the home address once.
  EXPECT_EQ(std::count(log.begin(), log.end(), "show appinfo"), 2);
}

TEST_F(InfoDialogRoads, WhileOpenTheBarsButtonDoesNothingTheTrayEntryFailsAndCloseEndsTheProgram) {
  // The value starts at 9, so a step that never ran cannot pass the check for 0.
  std::size_t boxes_after_bar_click = 9;
  std::vector<headless::Box> boxes;
  bool open_with_box = false, open_after_box = false;
  const int exit_code = RunProgram(
      [&](headless::HeadlessPlatform& os) {
        // The first click opens the dialog. The second, at 1500 ms, falls on the bar, which takes
        // no input, so there is neither a second showing nor a box.
        PointerClickAt(1000, kImage7);
        // The bar takes no input while the dialog is open.
        PointerClickAt(1500, kImage7);
        os.At(2000, [&] { boxes_after_bar_click = os.ShownBoxes().size(); });
        // Choosing the info entry from the tray runs the info command while the dialog shows,
        // which gives the same error box as a second info call.
        TrayChoiceAt(2500, "Informationen über diese Version");
        os.At(3000, [&] {
          boxes = os.ShownBoxes();
          open_with_box = os.WindowVisible("appinfo");
        });
        os.At(3100, [&] { os.CloseTopBox(); });
        os.At(3200, [&] { open_after_box = os.WindowVisible("appinfo"); });
        // Choosing close from the tray ends the run well before its 60 s limit, below 4500 ms, and
        // gives the strip back.
        TrayChoiceAt(3500, "Divozar schließen");
      },
      60000);
  const std::int64_t ended_at = Os().Now();

  EXPECT_EQ(boxes_after_bar_click, 0u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Zantrel Divozar V2");
  EXPECT_EQ(boxes[0].text, kVisibleModalError);
  EXPECT_EQ(boxes[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(open_with_box);
  EXPECT_TRUE(open_after_box);
  EXPECT_EQ(exit_code, 0);
  EXPECT_LT(ended_at, 4500);
  EXPECT_FALSE(Os().WindowVisible("appinfo"));
  const auto& log = Os().Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "show appinfo"), 1);
  EXPECT_EQ(Os().WorkArea(0), (TRect{0, 0, 1024, 738}));  // the strip given back
}

}  // namespace
}  // namespace divozar
