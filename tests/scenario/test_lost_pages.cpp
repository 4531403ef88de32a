// Panes whose page was lost with the engine's web process, on the headless
// platform in virtual time: each asks the service afresh by its own road.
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

}  // namespace
}  // namespace divozar
