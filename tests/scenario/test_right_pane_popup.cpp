// The right-hand pane's modes and the service's pop-up, on the headless
// platform in virtual time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "banner_service.h"
#include "bar/service_addresses.h"
#include "bar_inspector.h"
#include "fixture.h"
#include "settings/build_config.h"

namespace divozar {
namespace {

using BI = BarInspector;

// The build's version setting, which every expected request address and pane address below ends
// with as barversion.
const std::string kVersion = DIVOZAR_BAR_VERSION_SETTING;

// Adds only a filter over the platform's navigation log; each test builds a BannerService, runs
// the bar with RunProgram and reads its state in os.At callbacks before the run ends.
class RightPanePopup : public BarScenario {
 protected:
  // The bar's own navigations of the right-hand pane (the first pass of each,
  // as SetRightPane issues it).
  static std::vector<headless::NavigateCall> PaneLoads(const headless::HeadlessPlatform& os) {
    std::vector<headless::NavigateCall> loads;
    for (const headless::NavigateCall& call : os.Navigations()) {
      // Keeps only navigations of the pane named "infos" whose flags equal 14, so a later pass
      // with other flags is not counted and one load per reading shows as a count of 1.
      if (call.pane == "infos" && call.flags == 14) loads.push_back(call);
    }
    return loads;
  }
};

TEST_F(RightPanePopup, ModesBecomeAddresses) {
  const std::string params = "&sbsid=S1&tan=T1&barversion=" + kVersion;
  struct Case {
    std::string record;
    std::optional<std::string> address;  // nothing: the pane is not loaded
  };
  const std::vector<Case> cases = {
      {"sessionid=S1;tan=T1;right=random", RightPaneAddress("random") + params},
      {"right=random", RightPaneAddress("random") + "&sbsid=&tan=&barversion=" + kVersion},
      {"sessionid=S1;tan=T1;right=standard", RightPaneAddress("standard") + "&sbsid=S1&barversion=" + kVersion},
      {"sessionid=S1;tan=T1;right=x&sbsid=9", RightPaneAddress("x&sbsid=9") + "&tan=T1&barversion=" + kVersion},
      {"sessionid=S1;tan=T1;right=None", RightPaneAddress("None") + params},
      {"sessionid=S1;tan=T1;right=http://werbung.example/a", "http://werbung.example/a"},
      {"sessionid=S1;tan=T1;right=ftp://dateien.example/a", "ftp://dateien.example/a"},
      {"sessionid=S1;tan=T1;right=https://werbung.example/a", RightPaneAddress("https://werbung.example/a") + params},
      {"sessionid=S1;tan=T1;right=HTTP://werbung.example/a", RightPaneAddress("HTTP://werbung.example/a") + params},
      {"sessionid=S1;tan=T1;right=none", std::nullopt},
      {"sessionid=S1;tan=T1;right=", std::nullopt},
      {"sessionid=S1;tan=T1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Each case needs a fresh platform, or the navigation log would hold the loads of the earlier
    // cases and the size check would fail.
    ResetPlatform();
    BannerService service({RecordPage(c.record + ";next=30")});
    std::vector<headless::NavigateCall> loads;
    std::string rightmode;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.SetWeb(service.Web());
          // Read at 900, before the run stops at 950, while the bar still exists.
          os.At(900, [&] {
            loads = PaneLoads(os);
            rightmode = BI::rightmode(Bar());
          });
        },
        950);
    if (c.address) {
      ASSERT_EQ(loads.size(), 1u);
      EXPECT_EQ(loads[0].url, *c.address);
      // No target: the address goes into the pane itself.
      EXPECT_EQ(loads[0].target, std::nullopt);
      // A load leaves some mode set, and a case without a load leaves the mode empty.
      EXPECT_NE(rightmode, "");
    } else {
      EXPECT_TRUE(loads.empty());
      EXPECT_EQ(rightmode, "");
    }
  }
}

TEST_F(RightPanePopup, NoneAndEmptyKeepTheModeAndEveryReadingLoadsAgain) {
  // With next=0 the four readings follow one another within the run. The first and fourth load the
  // pane. The second (right=none) and third (no right key) load nothing and keep "random". The
  // fourth loads again even though the mode has not changed.
  BannerService service({RecordPage("right=random;next=0"), RecordPage("right=none;next=0"), RecordPage("next=0"),
                         RecordPage("right=random;next=30")});
  std::vector<std::string> modes;  // after each reading
  service.BeforeLoad([&](std::size_t index) {
    // The service passes the index of the page it is about to serve, so for index 1 to 3 this
    // records the mode that the previous reading left.
    if (index > 0) modes.push_back(BI::rightmode(Bar()));
  });
  std::size_t loads = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        os.At(900, [&] { loads = PaneLoads(os).size(); });
      },
      950);
  EXPECT_EQ(modes, (std::vector<std::string>{"random", "random", "random"}));
  EXPECT_EQ(loads, 2u);
}

TEST_F(RightPanePopup, FailedPaneLoadKeepsTheModeSilently) {
  BannerService service({RecordPage("right=standard;next=30")});
  std::string rightmode;
  // These start at values the checks reject, so a callback that never ran cannot pass.
  std::size_t boxes = 1;
  std::int32_t countdown = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        // Makes the first navigation of "infos" fail. The mode stays set, no box is shown, and the
        // rest of the reply is still applied.
        os.FailNavigate("infos", 1);
        os.At(900, [&] {
          rightmode = BI::rightmode(Bar());
          boxes = os.ShownBoxes().size();
          countdown = BI::countdown(Bar());
        });
      },
      950);
  EXPECT_EQ(rightmode, "standard");
  EXPECT_EQ(boxes, 0u);
  EXPECT_EQ(countdown, 30);  // the reading went on
}

TEST_F(RightPanePopup, HiddenPaneStillLoadsInLayoutOne) {
  // banners=1 hides Panel3 and widens the banner browser, but the random pane is still loaded into
  // the hidden pane.
  BannerService service({RecordPage("banners=1;right=random;next=30")});
  bool panel3 = true;
  int width = 0, room = 0;
  std::vector<headless::NavigateCall> loads;
  std::string shown;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        os.At(900, [&] {
          panel3 = ControlOf(Bar(), "Panel3").Visible();
          width = ControlOf<TWebBrowser>(Bar(), "banners").Width();
          // The width the banner browser is expected to take once Panel3 is hidden.
          room = Bar().ClientWidth() - 299;
          loads = PaneLoads(os);
          shown = os.Shown("infos");
        });
      },
      950);
  EXPECT_FALSE(panel3);
  EXPECT_EQ(width, room);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_TRUE(shown.starts_with(RightPaneAddress("random"))) << shown;
}

TEST_F(RightPanePopup, PopupValuesOpenOrShow) {
  struct Case {
    std::string value;
    std::optional<std::string> opened;  // handed to the opener
    std::optional<std::string> shown;   // the information box's text
  };
  const std::vector<Case> cases = {
      {"http://aktion.example/x?a=1", "http://aktion.example/x?a=1", std::nullopt},
      {"ftp://aktion.example/x", "ftp://aktion.example/x", std::nullopt},
      {"https://aktion.example/x", std::nullopt, "https://aktion.example/x"},
      {"HTTP://aktion.example/x", std::nullopt, "HTTP://aktion.example/x"},
      {" http://aktion.example/x", std::nullopt, " http://aktion.example/x"},
      {"a|b||c", std::nullopt, "a\r\nb\r\n\r\nc"},
      {"|", std::nullopt, "\r\n"},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ResetPlatform();
    BannerService service({RecordPage("popup=" + c.value + ";next=30")});
    std::vector<std::string> openings;
    std::vector<headless::Box> boxes;
    std::int32_t clickguard = 0;
    THandle bar_handle = 0;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.SetWeb(service.Web());
          // Lets the platform close boxes by itself, so a box does not hold the reading for the
          // rest of the run; ShownBoxes still lists it.
          os.AutoCloseBoxes(100);
          os.At(10, [&] { Bar().SetClickGuard(7); });  // a guarded opening just happened
          os.At(900, [&] {
            openings = os.Openings();
            boxes = os.ShownBoxes();
            clickguard = BI::clickguard(Bar());
            bar_handle = Bar().Handle();
          });
        },
        950);
    EXPECT_EQ(clickguard, 7);  // neither waited for nor started
    EXPECT_EQ(openings, c.opened ? std::vector<std::string>{*c.opened} : std::vector<std::string>{});
    if (c.shown) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].caption, "Informationen");
      EXPECT_EQ(boxes[0].type, TMsgDlgType::mtInformation);
      EXPECT_EQ(boxes[0].text, *c.shown);
      // The handle is taken at 900 from the running bar, so the box's owner must be the bar's
      // window.
      EXPECT_EQ(boxes[0].owner, bar_handle);  // it belongs to the bar
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

TEST_F(RightPanePopup, TextPopupHoldsTheRestOfTheReplyUntilClosed) {
  BannerService service({RecordPage("popup=Willkommen;right=random;infoline=Neu;next=30")});
  struct Snapshot {
    std::size_t loads = 0;
    std::string infoline;
    std::int32_t countdown = 0;
    bool box_open = false;
  };
  Snapshot open, closed;
  // Runs inside the callbacks, so it reaches the platform through Os(). box_open looks only at the
  // newest box.
  auto take = [&] {
    const std::vector<headless::Box>& boxes = Os().ShownBoxes();
    // The pane load count, the info line, the countdown and whether the newest box is open, taken
    // together.
    return Snapshot{PaneLoads(Os()).size(), ControlOf<TLabel>(Bar(), "infotext").Caption(), BI::countdown(Bar()),
                    !boxes.empty() && boxes.back().open};
  };
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        os.At(2500, [&] { open = take(); });
        os.At(2600, [&] { os.CloseTopBox(); });
        os.At(2700, [&] { closed = take(); });
      },
      2800);
  EXPECT_TRUE(open.box_open);
  // While the box is open, the reply's pane mode has not been loaded yet.
  EXPECT_EQ(open.loads, 0u);
  EXPECT_EQ(open.infoline, " ");  // the described blank: nothing was shown yet
  EXPECT_LT(open.countdown, 0);   // still counting from the start
  EXPECT_FALSE(closed.box_open);
  // Closing the box releases the held values: the pane loads once, the info line shows, and the
  // countdown takes next=30.
  EXPECT_EQ(closed.loads, 1u);
  EXPECT_EQ(closed.infoline, "Neu");
  EXPECT_EQ(closed.countdown, 30);
}

// A banner request that falls due while a box is open is read inside it; its
// pop-up opens a second box, and the first reply's remaining values land
// after the first box closes, over the later ones.
TEST_F(RightPanePopup, ReplyInsideTheBoxOpensASecondBox) {
  // next=2 brings on the second reading, whose box "Erste" holds the rest of its reply. The third
  // reading, made inside that box, opens "Zweite". Closing "Zweite" applies "zwei". Closing
  // "Erste" then applies "eins", "I1" and 50 over the third reply's values.
  BannerService service({
      RecordPage("next=2"),
      RecordPage("popup=Erste;right=eins;infoline=I1;next=50"),
      RecordPage("popup=Zweite;right=zwei;infoline=I2;next=40"),
  });
  std::vector<headless::Box> boxes_inside;
  std::string mode_between;
  std::vector<std::string> loads;
  std::string rightmode, infoline;
  std::int32_t countdown = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        // The second box comes with the request at the 26th tick of the open box.
        os.At(28900, [&] {
          boxes_inside = os.ShownBoxes();
          // Closes the newer box, "Zweite", which releases only the third reply's values.
          os.CloseTopBox();
        });
        // Only the second box has closed, so the third reply's mode is the one in place.
        os.At(29500, [&] {
          mode_between = BI::rightmode(Bar());
          os.CloseTopBox();
        });
        os.At(29900, [&] {
          for (const headless::NavigateCall& call : PaneLoads(os)) loads.push_back(call.url);
          rightmode = BI::rightmode(Bar());
          infoline = ControlOf<TLabel>(Bar(), "infotext").Caption();
          countdown = BI::countdown(Bar());
        });
      },
      30000);

  ASSERT_EQ(boxes_inside.size(), 2u);
  EXPECT_EQ(boxes_inside[0].text, "Erste");
  EXPECT_TRUE(boxes_inside[0].open);
  EXPECT_EQ(boxes_inside[1].text, "Zweite");
  EXPECT_TRUE(boxes_inside[1].open);
  EXPECT_EQ(mode_between, "zwei");
  ASSERT_EQ(loads.size(), 2u);
  // Pane loads follow the order in which the boxes closed, not the order of the replies.
  EXPECT_TRUE(loads[0].starts_with(RightPaneAddress("zwei"))) << loads[0];
  EXPECT_TRUE(loads[1].starts_with(RightPaneAddress("eins"))) << loads[1];
  EXPECT_EQ(rightmode, "eins");
  EXPECT_EQ(infoline, "I1");
  EXPECT_EQ(countdown, 50);
}

// The session values and the balance are applied before the pop-up: a
// request made while the reply's box is open carries that reply's values.
TEST_F(RightPanePopup, ARequestWhileTheBoxIsOpenCarriesThatReplysSession) {
  BannerService service({RecordPage("next=2"), RecordPage("sessionid=S1;tan=T1;guthaben=7 EUR;popup=Hallo;next=50"),
                         RecordPage("next=40")});
  bool box_open = false;
  std::string balance;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        // The retry falls due at the 26th tick of the open box.
        os.At(28900, [&] {
          box_open = !os.ShownBoxes().empty() && os.ShownBoxes().back().open;
          balance = ControlOf<TLabel>(Bar(), "guthaben").Caption();
          os.CloseTopBox();
        });
      },
      29500);
  EXPECT_TRUE(box_open);
  EXPECT_EQ(balance, "7 EUR");
  // Three pages loaded by 29500 means the third request went out inside the box. Its query must
  // carry the S1 and T1 that the second reply set.
  ASSERT_EQ(service.LoadedUrls().size(), 3u);
  EXPECT_EQ(service.LoadedUrls()[2], BannerPageAddress() + "?sbsid=S1&tan=T1&barversion=" + kVersion);
}

}  // namespace
}  // namespace divozar
