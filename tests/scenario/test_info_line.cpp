// The information line: which text the label shows, and the refresh that
// dispatches pending events on every call.
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"

namespace divozar {
namespace {

class InfoLine : public BarScenario {
 protected:
  // Runs `act` on the running bar once the first banner page has been read.
  void WithBar(const std::function<void(TDivozar&)>& act) {
    RunProgram([&](headless::HeadlessPlatform& os) { os.At(500, [&] { act(Bar()); }); }, 600);
  }
};

TEST_F(InfoLine, HoverBeatsStatusBeatsTheServicesLine) {
  struct Step {
    void (TDivozar::*setter)(const std::string&);
    std::string text;
    std::string shown;
  };
  const std::vector<Step> steps = {
      {&TDivozar::SetInfoLine, "Neu", "Neu"},
      {&TDivozar::SetHoverText, "FAQ aufrufen", "FAQ aufrufen"},
      {&TDivozar::SetInfoLine, "Neuer", "FAQ aufrufen"},
      {&TDivozar::SetStatus, "Bar ist inaktiv", "FAQ aufrufen"},
      {&TDivozar::SetHoverText, "", "Bar ist inaktiv"},
      {&TDivozar::SetInfoLine, "Noch neuer", "Bar ist inaktiv"},
      {&TDivozar::SetStatus, "", "Noch neuer"},
      {&TDivozar::SetInfoLine, "", ""},
  };
  std::vector<std::string> shown;
  WithBar([&](TDivozar& bar) {
    for (const Step& step : steps) {
      (bar.*step.setter)(step.text);
      shown.push_back(ControlOf<TLabel>(bar, "infotext").Caption());
    }
  });
  ASSERT_EQ(shown.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(shown[i], steps[i].shown) << "step " << i;
}

TEST_F(InfoLine, EveryCallDispatchesPendingEvents) {
  bool dispatched = false;
  std::string shown;
  WithBar([&](TDivozar& bar) {
    bar.SetInfoLine("Hallo");
    Os().Queue([&] { dispatched = true; });
    bar.SetInfoLine("Hallo");  // the same text again
    EXPECT_TRUE(dispatched);

    // A hover that arrives during the refresh wins over the line being set.
    Os().Queue([&] { bar.SetHoverText("Position wechseln"); });
    bar.SetInfoLine("Neu");
    shown = ControlOf<TLabel>(bar, "infotext").Caption();
  });
  EXPECT_EQ(shown, "Position wechseln");
}

}  // namespace
}  // namespace divozar
