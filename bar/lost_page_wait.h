#pragma once
// When a pane that lost its page (its web process died or was ended) asks
// the service again: only while the user is active, as banners are asked for
// only then, and after a wait that doubles each time the pane is lost again
// soon after it came back, so a page that keeps crashing costs the service
// and the machine next to nothing. Counted in the bar's one-second ticks.
#include <cstdint>

namespace divozar {

class LostPageWait {
 public:
  // The first loss after a steady while comes back at once; each further
  // one waits twice as long as the one before, from 5 s up to 5 minutes.
  static constexpr std::int32_t kFirstWait = 5;
  static constexpr std::int32_t kLongestWait = 300;
  // Ticks a pane must keep its page for its next loss to count as a first.
  static constexpr std::int32_t kSteadyTicks = 600;

  // The pane lost its page.
  void Lost();
  // One tick of the bar's timer has passed.
  void Tick();
  // Whether the pane should load now: it is waiting, it is still `lost` (the
  // bar has not loaded it since), the user is `active` and the wait is over.
  // A pane the bar has loaded meanwhile waits no more.
  bool Due(bool lost, bool active);

 private:
  bool waiting_ = false;
  std::int32_t wait_ = 0;               // ticks left before it may load
  std::int32_t strikes_ = 0;            // losses in a row, each soon after the pane came back
  std::int32_t steady_ = kSteadyTicks;  // ticks it kept its page since it came back, up to kSteadyTicks
};

}  // namespace divozar
