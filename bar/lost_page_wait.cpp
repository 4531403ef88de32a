#include "bar/lost_page_wait.h"

#include <algorithm>

namespace divozar {

void LostPageWait::Lost() {
  // Lost while still waiting: the bar loaded it meanwhile, and it did not
  // keep that page for a moment.
  if (waiting_) steady_ = 0;
  if (steady_ >= kSteadyTicks) strikes_ = 0;
  // 0, 5, 10, 20, ... ticks; the shift stops well before it could overflow.
  wait_ = strikes_ == 0 ? 0 : std::min(kLongestWait, kFirstWait << std::min(strikes_ - 1, 16));
  strikes_ = std::min(strikes_ + 1, 17);
  waiting_ = true;
}

void LostPageWait::Tick() {
  if (!waiting_) {
    steady_ = std::min(steady_ + 1, kSteadyTicks);
  } else if (wait_ > 0) {
    --wait_;
  }
}

bool LostPageWait::Due(bool lost, bool active) {
  if (!waiting_ || (lost && (wait_ > 0 || !active))) return false;
  waiting_ = false;
  steady_ = 0;
  return lost;
}

}  // namespace divozar
