#pragma once
// Helpers for scenarios that move the simulated pointer over the bar.
#include <string>
#include <vector>

#include "fixture.h"

namespace divozar {

// The screen point in the middle of a control of the running bar.
inline TPoint Middle(headless::HeadlessPlatform& os, TControl& control) {
  const TRect window = os.WindowRect("Divozar");
  TPoint point{window.left + control.Width() / 2, window.top + control.Height() / 2};
  for (TControl* c = &control; c->Parent() != nullptr; c = c->Parent()) {
    point.x += c->Left();
    point.y += c->Top();
  }
  return point;
}

// Wraps the enter and leave handlers of the six buttons so that each call is
// noted as "enter Image4" / "leave Image5" (with its sender's name) before
// the bar's own handler runs.
inline void WatchButtons(TDivozar& bar, std::vector<std::string>& told) {
  for (const char* name : {"Image4", "Image5", "Image6", "Image7", "Image8", "Image2"}) {
    TKestrovaImage& button = ControlOf<TKestrovaImage>(bar, name);
    for (auto [event, word] : {std::pair{&button.OnMouseEnter, "enter "}, std::pair{&button.OnMouseLeave, "leave "}}) {
      TNotifyEvent original = *event;
      *event = [&told, word, original](TObject* sender) {
        auto* control = dynamic_cast<TControl*>(sender);
        told.push_back(word + (control != nullptr ? control->Name() : std::string("?")));
        if (original) original(sender);
      };
    }
  }
}

}  // namespace divozar
