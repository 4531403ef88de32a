#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bar/lost_page_wait.h"

namespace divozar {
namespace {

// A pane whose page is lost at tick `first_loss` and again `crash_after`
// ticks after each load, over `ticks` ticks with the user active while
// `active` holds. As in the bar, a loss is looked at when it comes and then
// at each tick. Returns the ticks at which the pane loaded.
std::vector<int> LoadTicks(int ticks, int first_loss, int crash_after, const std::function<bool(int)>& active) {
  LostPageWait wait;
  std::vector<int> loads;
  bool lost = false;
  int next_crash = first_loss;
  for (int tick = 0; tick < ticks; ++tick) {
    wait.Tick();
    if (!lost && tick == next_crash) {
      lost = true;
      wait.Lost();
    }
    if (wait.Due(lost, active(tick))) {
      loads.push_back(tick);
      lost = false;
      next_crash = tick + crash_after;
    }
  }
  return loads;
}

TEST(LostPageWait, WaitsLongerEachTimeAndOnlyForAnActiveUser) {
  struct Case {
    const char* what;
    int ticks, first_loss, crash_after;
    std::function<bool(int)> active;
    std::vector<int> loads;
  };
  auto always = [](int) { return true; };
  const std::vector<Case> cases = {
      {"a one-off loss comes back at once", 100, 10, 1000, always, {10}},
      {"a page crashing at once doubles the wait up to five minutes",
       1000,
       10,
       1,
       always,
       {10, 16, 27, 48, 89, 170, 331, 632, 933}},
      {"lost while the user is away: nothing until the return", 110, 10, 1, [](int t) { return t >= 100; }, {100, 106}},
      {"the wait runs on while the user is away",
       200,
       10,
       1,
       [](int t) { return t < 12 || t >= 150; },
       {10, 150, 161, 182}},
      {"after ten steady minutes a loss counts as a first again", 1500, 10, 700, always, {10, 710, 1410}},
      {"a page kept just short of that waits", 1300, 10, 599, always, {10, 614, 1223}},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadTicks(c.ticks, c.first_loss, c.crash_after, c.active), c.loads) << c.what;
}

TEST(LostPageWait, APaneTheBarLoadedMeanwhileWaitsNoMore) {
  LostPageWait wait;
  wait.Lost();
  EXPECT_FALSE(wait.Due(true, false));  // the user is away
  EXPECT_FALSE(wait.Due(false, true));  // the bar loaded it on the user's return
  EXPECT_FALSE(wait.Due(true, true));   // not lost since: nothing to recover
  // Lost again soon after that load: it waits.
  wait.Tick();
  wait.Lost();
  EXPECT_FALSE(wait.Due(true, true));
  for (int tick = 0; tick < LostPageWait::kFirstWait; ++tick) wait.Tick();
  EXPECT_TRUE(wait.Due(true, true));
}

}  // namespace
}  // namespace divozar
