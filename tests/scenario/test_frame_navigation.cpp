// Navigations that a frame inside a pane starts, on the headless platform.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "banner_service.h"
#include "bar/service_addresses.h"
#include "fixture.h"
#include "settings/build_config.h"

namespace divozar {
namespace {

const std::string kVersion = DIVOZAR_BAR_VERSION_SETTING;
const std::string kParameters = "sbsid=S1&tan=T1&barversion=" + kVersion;
const std::string kOther = "http://other.example/werbung";

// The panes' events and requests, in order.
std::vector<std::string> Effects(const std::vector<std::string>& log) {
  std::vector<std::string> effects;
  for (const std::string& line : log) {
    if (line.starts_with("before ") || line.starts_with("navigate ")) effects.push_back(line);
  }
  return effects;
}

using FrameNavigation = BarScenario;

// A frame of the banner page navigates: the rules judge it as the pane's own
// navigation. A service address without the parameters is re-issued in the
// whole pane, with no target; another host's address stays in the frame. A
// frame of another host (an ad) gets nothing of the session: its navigation
// to the service stays in the frame as it is, and the banner stays.
TEST_F(FrameNavigation, IsJudgedAsThePanesOwn) {
  const std::string first_page = BannerPageAddress() + "?sbsid=&tan=&barversion=" + kVersion;
  const std::string in_frame = ServicePrefix() + "rahmen.php?teil=2";
  const std::string whole = in_frame + "&" + kParameters;
  struct Case {
    std::string url;
    std::optional<std::string> from;  // the frame's document; the page's when not given
    std::vector<std::string> effects;
    std::string shown;  // by the pane afterwards
    bool frame_loaded;
  };
  const std::vector<Case> cases = {
      {in_frame,
       std::nullopt,
       {"before banners frame 0 " + in_frame + " target= cancel=1", "navigate banners " + whole,
        "before banners " + whole + " target= cancel=0"},
       whole,
       false},
      {kOther, std::nullopt, {"before banners frame 0 " + kOther + " target= cancel=0"}, first_page, true},
      {in_frame, kOther + "/ad", {"before banners frame 0 " + in_frame + " target= cancel=0"}, first_page, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " from " + c.from.value_or("the page"));
    ResetPlatform();
    headless::Page framed = RecordPage("sessionid=S1;tan=T1;next=600");
    framed.frames = 1;
    std::vector<std::string> effects, log;
    std::vector<headless::NavigateCall> navigations;
    std::string shown;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.SetWeb(BannerService({framed}, BannerService::AfterTheList::RepeatLast).Web());
          os.At(1200, [&] {
            os.ClearLog();
            os.ClickFrameLink("banners", 0, c.url, c.from);
          });
          os.At(1500, [&] {
            log = os.Log();
            effects = Effects(log);
            navigations = os.Navigations();
            shown = os.Shown("banners");
          });
        },
        1600);
    EXPECT_EQ(effects, c.effects);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(std::count(log.begin(), log.end(), "load banners frame 0 " + c.url), c.frame_loaded ? 1 : 0);
    ASSERT_FALSE(navigations.empty());
    EXPECT_FALSE(navigations.back().target.has_value());  // the whole pane, no frame named
  }
}

}  // namespace
}  // namespace divozar
