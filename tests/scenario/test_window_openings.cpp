// Windows that the right-hand pane's page asks for, on the headless platform
// in virtual time: a click opens one window outside at most, however many
// its handler and its timers ask for.
#include <string>
#include <vector>

#include "banner_service.h"
#include "fixture.h"

namespace divozar {
namespace {

class WindowOpeningsScenario : public BarScenario {};

TEST_F(WindowOpeningsScenario, OneClickInTheRightPaneOpensOneWindowOutside) {
  std::vector<std::string> asked;
  for (int n = 0; n < 50; ++n) asked.push_back("http://other.example/popup?n=" + std::to_string(n));
  const std::string second = "http://other.example/zweiter-klick";
  std::vector<std::string> after_first_click;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({RecordPage("sessionid=S1;tan=T1;next=600")}).Web());
        os.At(1200, [&] { os.ClickOpeningWindows("infos", asked); });
        // The handler's timers, which the engine still counts as the click's.
        os.At(1500, [&] { os.OpenWindow("infos", "http://other.example/timer", true); });
        os.At(2150, [&] { os.OpenWindow("infos", "http://other.example/timer-2", true); });
        os.At(2200, [&] {
          after_first_click = os.Openings();
          os.ClickLink("infos", second, "_blank");
        });
        os.At(2500, [&] { os.OpenWindow("infos", "http://other.example/timer-3", true); });
      },
      3000);

  EXPECT_EQ(after_first_click, std::vector<std::string>{asked.front()});
  EXPECT_EQ(Os().Openings(), (std::vector<std::string>{asked.front(), second}));
}

}  // namespace
}  // namespace divozar
