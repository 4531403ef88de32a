// The banner countdown's setting when events run inside it, on the headless
// platform.
#include <cstdint>
#include <vector>

#include "banner_service.h"
#include "bar_inspector.h"
#include "fixture.h"

namespace divozar {
namespace {

using BI = BarInspector;
using CountdownNesting = BarScenario;

// The setting tests the countdown as the events it dispatched left it: a tick
// run inside it has already lowered the value it was given.
TEST_F(CountdownNesting, ZeroIsJudgedAfterTheTicksRunInsideTheSetting) {
  struct Case {
    std::int32_t value;
    std::int32_t after;  // once the setting has returned
    int requests;        // by the setting and the tick inside it
  };
  const std::vector<Case> cases = {
      {0, -1, 0},  // the tick took it past 0 first: nobody asks
      {1, 0, 2},   // the tick's own setting reached 0 and asked; this one then reads 0 and asks too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ResetPlatform();
    BannerService service({RecordPage("next=600")});
    std::int32_t after = 0;
    int requests = 0;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.SetWeb(service.Web());
          os.At(1200, [&] {
            TDivozar& bar = Bar();
            const int before = BannerRequests(os);
            os.Queue([&bar] { bar.Timer1Timer(nullptr); });
            bar.SetCountdown(c.value);
            after = BI::countdown(bar);
            requests = BannerRequests(os) - before;
          });
        },
        1300);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(requests, c.requests);
  }
}

}  // namespace
}  // namespace divozar
