// Panes whose page was lost with the engine's web process, on the headless
// platform in virtual time: each asks the service afresh by its own road.
#include <cstdint>
#include <string>
#include <vector>

#include "banner_service.h"
#include "bar/service_addresses.h"
#include "fixture.h"
#include "settings/build_config.h"

namespace divozar {
namespace {

const std::string kVersion = DIVOZAR_BAR_VERSION_SETTING;

std::vector<std::string> NavigateLines(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    if (line.starts_with("navigate ")) lines.push_back(line);
  }
  return lines;
}

class LostPagesScenario : public BarScenario {};

TEST_F(LostPagesScenario, PanesAskAfreshWithTheLastRepliesValuesNeverReplayingTheirAddress) {
  // The banner shown at the end was asked for with T1, and its reply gave T2:
  // a replay of that address would spend T1 again and apply its reply again.
  BannerService service(
      {RecordPage("sessionid=S1;tan=T1;right=bilder;next=2"), RecordPage("sessionid=S2;tan=T2;right=bilder;next=600")});
  std::string shown_before;
  std::vector<std::string> after;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        os.At(5000, [&] {
          shown_before = os.Shown("banners");
          os.ClearLog();
          for (const char* pane : {"banners", "infos", "helper"}) os.EndWebProcess(pane);
        });
        os.At(5500, [&] { after = NavigateLines(os.Log()); });
      },
      5600);

  EXPECT_EQ(shown_before, BannerPageAddress() + "?sbsid=S1&tan=T1&barversion=" + kVersion);
  const std::vector<std::string> expected = {
      "navigate banners " + BannerPageAddress(),
      "navigate infos " + RightPaneAddress("bilder") + "&sbsid=S2&tan=T2&barversion=" + kVersion,
      "navigate banners " + BannerPageAddress() + "?sbsid=S2&tan=T2&barversion=" + kVersion,
  };
  EXPECT_EQ(after, expected);
}

TEST_F(LostPagesScenario, PanesLostWhileTheUserIsAwayAskForNothingUntilThePointerMoves) {
  BannerService service({RecordPage("sessionid=S1;tan=T1;right=bilder;next=600")},
                        BannerService::AfterTheList::RepeatLast);
  std::vector<std::string> while_away, on_return;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        // The pointer stands still at (0, 0): the user is idle from 60 s on.
        os.At(70'500, [&] {
          os.ClearLog();
          for (const char* pane : {"banners", "infos", "helper"}) os.EndWebProcess(pane);
        });
        os.At(300'500, [&] {
          while_away = NavigateLines(os.Log());
          os.ClearLog();
          os.SetPointer(TPoint{200, 10});
        });
        os.At(301'500, [&] { on_return = NavigateLines(os.Log()); });
      },
      301'600);

  EXPECT_EQ(while_away, std::vector<std::string>{});
  // On the return the right-hand pane shows its mode again, which loads it,
  // and the banner pane asks afresh (its reply then loads the mode it names).
  const std::string session = "sbsid=S1&tan=T1&barversion=" + kVersion;
  const std::vector<std::string> expected = {
      "navigate infos " + RightPaneAddress("bilder") + "&" + session,
      "navigate banners " + BannerPageAddress(),
      "navigate banners " + BannerPageAddress() + "?" + session,
  };
  ASSERT_GE(on_return.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(on_return.begin(), on_return.begin() + expected.size()), expected);
}

TEST_F(LostPagesScenario, APageThatKeepsCrashingWaitsLongerEachTime) {
  // The banner's ad ends its web process 2 s after each load.
  BannerService service({RecordPage("sessionid=S1;tan=T1;next=3600")}, BannerService::AfterTheList::RepeatLast);
  std::vector<std::int64_t> loads_ms;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        service.BeforeLoad([&](std::size_t) {
          loads_ms.push_back(os.Now());
          os.At(os.Now() + 2000, [&] { os.EndWebProcess("banners"); });
        });
        os.SetWeb(service.Web());
        // The user stays active throughout.
        for (std::int64_t at = 20'000; at < 1'200'000; at += 20'000) {
          os.At(at, [&os, at] { os.SetPointer(TPoint{static_cast<int>(at / 20'000 % 2), 10}); });
        }
      },
      1'200'000);

  std::vector<std::int64_t> gaps;
  for (std::size_t i = 1; i < loads_ms.size(); ++i) gaps.push_back((loads_ms[i] - loads_ms[i - 1]) / 1000);
  // 2 s of life, then a wait of 0, 5, 10, ... s up to 5 minutes, counted in
  // ticks from the first one after the loss.
  const std::vector<std::int64_t> expected = {2, 6, 11, 21, 41, 81, 161, 301, 301};
  ASSERT_EQ(gaps.size(), expected.size());
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    EXPECT_GE(gaps[i], expected[i]) << i;
    EXPECT_LE(gaps[i], expected[i] + 1) << i;
  }
}

}  // namespace
}  // namespace divozar
