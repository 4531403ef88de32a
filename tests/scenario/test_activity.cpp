// The one-second tick and the activity watch, in virtual time. Ticks fall at
// every full second; observations are taken half-way between them.
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "banner_service.h"
#include "bar/service_addresses.h"
#include "bar_inspector.h"
#include "fixture.h"

namespace divozar {
namespace {

// Copies of the bar's state taken at one moment, so the checks can run after RunProgram has
// returned.
struct Snapshot {
  std::int32_t activity = 0;
  std::int32_t countdown = 0;
  std::int32_t clickguard = 0;
  std::string rightmode;
  std::string savedmode;
  // The information line as shown: the status text, as these runs show no
  // hint and the service sends no information line.
  std::string infotext;
};

// The service's last answer stands for all later requests.
using enum BannerService::AfterTheList;

class ActivityScenario : public BarScenario {
 protected:
  // Works only inside a scheduled event, because Bar() throws once no bar runs.
  Snapshot Take() {
    TDivozar& bar = Bar();
    return {BarInspector::activity(bar),  BarInspector::countdown(bar), BarInspector::clickguard(bar),
            BarInspector::rightmode(bar), BarInspector::savedmode(bar), ControlOf<TLabel>(bar, "infotext").Caption()};
  }
  void ObserveAt(headless::HeadlessPlatform& os, std::int64_t time_ms, Snapshot& into) {
    // `into` is captured by reference: each caller declares its Snapshots before RunProgram so
    // they outlive every event.
    os.At(time_ms, [this, &into] { into = Take(); });
  }
  // Loads of the right-hand pane for a mode, as issued so far.
  int PaneLoads(const std::string& mode) {
    int loads = 0;
    for (const headless::NavigateCall& call : Os().Navigations()) {
      // A load counts when its address is exactly the mode's address or that address followed by
      // "&" and parameters. The "&" stops one mode's count from taking in a longer address that
      // merely starts with it.
      const std::string address = RightPaneAddress(mode);
      if (call.pane == "infos" && (call.url == address || call.url.starts_with(address + "&"))) ++loads;
    }
    return loads;
  }
};

// --- The activity count under pointer movement ----------------------------

struct PointerCase {
  const char* name;
  // The pointer holds each position from its time on. nullopt makes every pointer query fail from
  // then on.
  std::vector<std::pair<std::int64_t, std::optional<TPoint>>> pointer;  // from that time on
  std::vector<std::pair<std::int64_t, std::int32_t>> expected;          // activity at that time
  std::optional<std::int32_t> preset_activity = std::nullopt;           // set at 500 ms
};

// Gives gtest failure output the case name instead of a byte dump.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PointerActivity : public ActivityScenario, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerActivity, CountFollowsTheTicksAndThePointer) {
  const PointerCase& c = GetParam();
  std::vector<std::int32_t> seen(c.expected.size());
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        for (const auto& [time, position] : c.pointer) {
          // Time 0 is applied before the program starts, so the very first tick already compares
          // against it.
          if (time == 0) {
            os.SetPointer(position);
          } else {
            // The position is copied into the event, since the loop's binding does not outlive the
            // loop.
            os.At(time, [&os, point = position] { os.SetPointer(point); });
          }
        }
        // Applied at 500 ms, between the bar's start and its first tick at 1000 ms.
        if (c.preset_activity) os.At(500, [this, &c] { Bar().SetActivity(*c.preset_activity); });
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
          // `i` is copied so each event writes its own slot of `seen`.
          os.At(c.expected[i].first, [this, &seen, i] { seen[i] = BarInspector::activity(Bar()); });
        }
      },
      c.expected.back().first + 100);
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_EQ(seen[i], c.expected[i].second) << "at " << c.expected[i].first << " ms";
  }
}

// Traced for still_after_movement: the first tick sees the pointer away from (0, 0), and by 1500
// ms the count is 59. Each later tick takes one off, giving 1 at 59500, 0 at 60500 and -2 at
// 62500. In away_and_back_between_ticks the pointer is back at (5, 5) before tick 31, so no
// movement shows and 59 - 30 = 29. In at_origin_from_the_start the preset 10 simply drops to 9.
INSTANTIATE_TEST_SUITE_P(
    Ticks, PointerActivity,
    ::testing::Values(
        // Movement seen at the first tick; 59 still ticks later the user is idle.
        PointerCase{"still_after_movement", {{0, TPoint{5, 5}}}, {{1500, 59}, {59500, 1}, {60500, 0}, {62500, -2}}},
        // Movement seen on that 59th tick keeps the user active.
        PointerCase{"moved_on_the_59th_tick",
                    {{0, TPoint{5, 5}}, {59500, TPoint{5, 9}}},
                    {{59500, 1}, {60500, 59}, {61500, 58}}},
        PointerCase{"away_and_back_between_ticks",
                    {{0, TPoint{5, 5}}, {30200, TPoint{300, 300}}, {30400, TPoint{5, 5}}},
                    {{31500, 29}}},
        PointerCase{"x_only", {{0, TPoint{5, 5}}, {30500, TPoint{6, 5}}}, {{31500, 59}}},
        PointerCase{"y_only", {{0, TPoint{5, 5}}, {30500, TPoint{5, 6}}}, {{31500, 59}}},
        PointerCase{"every_query_fails", {{0, std::nullopt}}, {{1500, 59}, {59500, 1}, {60500, 0}}},
        // A failed query stores nothing: the position before it still counts.
        PointerCase{"back_where_it_was_after_failures",
                    {{0, TPoint{5, 5}}, {1500, std::nullopt}, {30500, TPoint{5, 5}}},
                    {{31500, 29}}},
        PointerCase{"elsewhere_after_failures",
                    {{0, TPoint{5, 5}}, {1500, std::nullopt}, {30500, TPoint{7, 7}}},
                    {{31500, 59}}},
        // The stored position starts at (0, 0).
        PointerCase{"at_origin_from_the_start", {{0, TPoint{0, 0}}}, {{1500, 9}}, 10},
        PointerCase{"off_origin_from_the_start", {{0, TPoint{3, 0}}}, {{1500, 59}}, 10},
        // Decades without activity: the count stays at its lowest value.
        PointerCase{
            "lowest_count_holds",
            {{0, TPoint{0, 0}}},
            {{1500, std::numeric_limits<std::int32_t>::min()}, {2500, std::numeric_limits<std::int32_t>::min()}},
            std::numeric_limits<std::int32_t>::min() + 1}),
    [](const ::testing::TestParamInfo<PointerCase>& test) { return std::string(test.param.name); });

// --- Going idle and coming back -------------------------------------------

TEST_F(ActivityScenario, IdleSavesTheModeAndCopyDataBringsItBackAtOnce) {
  // Timeline: ticks fall at every full second. The reply sets the countdown to 1000, and 59 active
  // ticks leave 941. Tick 60 makes the user idle and leaves the countdown alone. The copy-data
  // message at 65600 brings the user back between ticks 65 and 66.
  Snapshot last_active, idle, later, back, next_tick;
  int news_loads_when_idle = 0, news_loads_back = 0, inactive_loads = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        // With RepeatLast, every banner request gets this same record.
        os.SetWeb(BannerService({RecordPage("right=news;next=1000")}, RepeatLast).Web());
        ObserveAt(os, 59500, last_active);
        os.At(60500, [&] {
          idle = Take();
          // The load counts are taken while idle, so the later check shows exactly one new news
          // load caused by the copy-data message.
          news_loads_when_idle = PaneLoads("news");
          inactive_loads = PaneLoads("inaktive");
        });
        ObserveAt(os, 65500, later);
        // A message with data and identifier 95 is the only kind that marks the user active, as
        // the copy-data test below shows.
        os.At(65600, [&os] { os.SendCopyData(true, 95); });
        os.At(65700, [&] {
          back = Take();
          news_loads_back = PaneLoads("news");
        });
        ObserveAt(os, 66500, next_tick);
      },
      66600);

  EXPECT_EQ(last_active.rightmode, "news");
  EXPECT_EQ(last_active.countdown, 1000 - 59);
  EXPECT_EQ(last_active.infotext, "");

  EXPECT_EQ(idle.activity, 0);
  EXPECT_EQ(idle.rightmode, "inaktive");
  EXPECT_EQ(idle.savedmode, "news");
  EXPECT_EQ(idle.infotext, "Bar ist inaktiv");
  EXPECT_EQ(idle.countdown, 1000 - 59);  // the tick that makes the user idle does not count
  // clickguard falls by one on every tick, idle or not: -60 after tick 60 and -65 after tick 65.
  EXPECT_EQ(idle.clickguard, -60);
  EXPECT_EQ(inactive_loads, 1);

  EXPECT_EQ(later.activity, -5);
  EXPECT_EQ(later.countdown, 1000 - 59);
  EXPECT_EQ(later.clickguard, -65);
  EXPECT_EQ(later.rightmode, "inaktive");

  // The message sets activity straight to 60 and reloads the saved mode at once, without waiting
  // for a tick.
  EXPECT_EQ(back.activity, 60);
  EXPECT_EQ(back.rightmode, "news");
  EXPECT_EQ(back.savedmode, "");
  EXPECT_EQ(back.infotext, "");
  EXPECT_EQ(news_loads_back, news_loads_when_idle + 1);

  EXPECT_EQ(next_tick.activity, 59);
  // Tick 66 counts down again, because the user is active: 941 - 1 = 940.
  EXPECT_EQ(next_tick.countdown, 1000 - 60);
}

// No web is set here, so no reply ever sets a mode and nothing is saved when the user goes idle.
TEST_F(ActivityScenario, IdleBeforeAnyModeComesBackToRandom) {
  Snapshot idle, back;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        ObserveAt(os, 60500, idle);
        os.At(61200, [&os] { os.SendCopyData(true, 95); });
        ObserveAt(os, 61300, back);
      },
      61400);
  EXPECT_EQ(idle.rightmode, "inaktive");
  EXPECT_EQ(idle.savedmode, "");
  EXPECT_EQ(idle.infotext, "Bar ist inaktiv");
  EXPECT_EQ(back.rightmode, "random");
  EXPECT_EQ(back.infotext, "");
  EXPECT_EQ(PaneLoads("random"), 1);
}

// A reply may set the idle mode while the user is active. The first tick then replaces it with
// random, not with a saved mode.
TEST_F(ActivityScenario, TheIdleModeFromAReplyWhileActiveLastsOneTick) {
  Snapshot from_reply, after_tick;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({RecordPage("right=inaktive;next=1000")}, RepeatLast).Web());
        ObserveAt(os, 500, from_reply);
        ObserveAt(os, 1500, after_tick);
      },
      1600);
  EXPECT_EQ(from_reply.rightmode, "inaktive");
  EXPECT_EQ(after_tick.rightmode, "random");
  EXPECT_EQ(after_tick.infotext, "");
  EXPECT_EQ(after_tick.savedmode, "");
}

// With next=59 the countdown runs out at tick 59 (59000 ms). The second record's idle mode arrives
// before tick 60.
TEST_F(ActivityScenario, GoingIdleWhileTheModeIsAlreadyIdleSavesAndShowsNothing) {
  // The countdown runs out at the 59th tick; the reply to that request brings
  // the idle mode just before the tick that makes the user idle.
  Snapshot before, idle, back;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({RecordPage("right=news;next=59"), RecordPage("right=inaktive;next=1000")}, RepeatLast)
                      .Web());
        ObserveAt(os, 59500, before);
        ObserveAt(os, 60500, idle);
        os.At(61200, [&os] { os.SendCopyData(true, 95); });
        ObserveAt(os, 61300, back);
      },
      61400);
  EXPECT_EQ(before.rightmode, "inaktive");
  EXPECT_EQ(idle.activity, 0);
  EXPECT_EQ(idle.infotext, "");
  EXPECT_EQ(idle.savedmode, "");
  EXPECT_EQ(back.rightmode, "random");
}

// With next=50 the countdown runs out at 50000 ms, and the 15 s latency puts the reply at 65000
// ms. That is after tick 60 made the user idle, so sport shows until tick 66 saves it.
TEST_F(ActivityScenario, AModeFromAReplyWhileIdleIsSavedAtTheNextTickAndRestoredLater) {
  // The countdown runs out at the 50th tick; the reply comes 15 s later,
  // while the user is idle.
  Snapshot from_reply, next_tick, back;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        headless::Page late = RecordPage("right=sport;next=1000");
        late.latency_ms = 15000;
        os.SetWeb(BannerService({RecordPage("right=news;next=50"), late}, RepeatLast).Web());
        ObserveAt(os, 65500, from_reply);
        ObserveAt(os, 66500, next_tick);
        os.At(67200, [&os] { os.SendCopyData(true, 95); });
        ObserveAt(os, 67300, back);
      },
      67400);
  EXPECT_EQ(from_reply.rightmode, "sport");
  EXPECT_EQ(from_reply.infotext, "Bar ist inaktiv");
  EXPECT_EQ(next_tick.rightmode, "inaktive");
  EXPECT_EQ(next_tick.savedmode, "sport");
  EXPECT_EQ(next_tick.infotext, "Bar ist inaktiv");
  EXPECT_EQ(back.rightmode, "sport");
  EXPECT_EQ(back.infotext, "");
}

// typ=2 halts the countdown at 10. Activity still goes 59, 58, 57, 56, 55 over five ticks, and
// clickguard reaches -5.
TEST_F(ActivityScenario, AHaltedCountdownStandsWhileActivityAndClickGuardFall) {
  Snapshot start, later;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({RecordPage("next=10;typ=2")}, RepeatLast).Web());
        ObserveAt(os, 500, start);
        ObserveAt(os, 5500, later);
      },
      5600);
  EXPECT_EQ(start.countdown, 10);
  EXPECT_EQ(later.countdown, 10);
  EXPECT_EQ(later.activity, 55);
  EXPECT_EQ(later.clickguard, -5);
}

TEST_F(ActivityScenario, ATickAtTheLowestCountdownAsksForABannerInsteadOfWrappingRound) {
  // A reply may set the countdown that low; a tick dispatched while the value
  // is being set, before the setting's own check, must not wrap it round to
  // the highest value.
  Snapshot after_tick;
  int requests_before = 0, requests_after_tick = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({RecordPage("next=60")}, RepeatLast).Web());
        // 1200 ms is after the first tick and reply, so the countdown is 59 before the forced
        // tick.
        os.At(1200, [&] {
          TDivozar& bar = Bar();
          requests_before = BannerRequests(os);
          // Queued before SetCountdown runs, so this tick is dispatched inside the setting, after
          // the lowest value is stored but before its own check.
          os.Queue([&] {
            bar.Timer1Timer(nullptr);
            after_tick = Take();
            requests_after_tick = BannerRequests(os);
          });
          bar.SetCountdown(std::numeric_limits<std::int32_t>::min());
        });
      },
      1300);
  // The tick treats the lowest value as run out: it asks for a banner and restarts the countdown
  // at -20.
  EXPECT_EQ(after_tick.countdown, -20);
  EXPECT_EQ(requests_after_tick, requests_before + 1);
  EXPECT_EQ(BannerRequests(Os()), requests_before + 1);  // nothing left for the setting's own check
}

// --- Banner requests while no page completes ------------------------------

struct SilentServiceCase {
  const char* name;
  headless::Page banner;
};

void PrintTo(const SilentServiceCase& c, std::ostream* os) { *os << c.name; }

class SilentService : public ActivityScenario, public ::testing::WithParamInterface<SilentServiceCase> {};

TEST_P(SilentService, RequestsGoOutAtThe25thActiveSecondAndEvery6AfterIt) {
  const headless::Page banner = GetParam().banner;
  // Slot 0 is taken at 500 ms, before the first tick. Slot n is taken half a second after tick n.
  std::vector<int> requests_after_tick(46);
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({banner}, RepeatLast).Web());
        for (int tick = 0; tick <= 45; ++tick) {
          os.At(tick * 1000 + 500,
                [this, &requests_after_tick, tick] { requests_after_tick[tick] = BannerRequests(Os()); });
        }
      },
      46000);
  EXPECT_EQ(requests_after_tick[0], 1);  // the first request, when the bar is shown
  std::vector<int> requesting_ticks;
  for (int tick = 1; tick <= 45; ++tick) {
    // A tick counts as requesting when the request count rose since the previous observation.
    if (requests_after_tick[tick] != requests_after_tick[tick - 1]) requesting_ticks.push_back(tick);
  }
  // With no document ever read, the first retry comes at active second 25 and then one every 6
  // seconds.
  EXPECT_EQ(requesting_ticks, (std::vector<int>{25, 31, 37, 43}));
}

headless::Page FailingPage() {
  headless::Page page;
  page.fail = true;
  return page;
}

headless::Page EndlessPage() {
  headless::Page page;
  // A day of latency outlasts the 46 s run, so this page never completes.
  page.latency_ms = 24 * 3600 * 1000;
  return page;
}

INSTANTIATE_TEST_SUITE_P(NoDocument, SilentService,
                         ::testing::Values(SilentServiceCase{"failing", FailingPage()},
                                           SilentServiceCase{"never_completing", EndlessPage()}),
                         [](const ::testing::TestParamInfo<SilentServiceCase>& test) {
                           return std::string(test.param.name);
                         });

// --- WM_COPYDATA ------------------------------------------------------------

TEST_F(ActivityScenario, OnlyCopyDataWithIdentifier95CountsAndEveryReplyIs0) {
  // At 61000 ms tick 61 leaves an idle user at -1. Messages that do not count leave that value
  // until tick 62 at 62000 ms, after the last message.
  struct Message {
    bool has_data;
    std::uint32_t dwData;
    std::int32_t activity_after;
  } const messages[] = {
      {true, 94, -1}, {true, 0, -1}, {true, 96, -1}, {false, 95, -1}, {false, 0, -1}, {true, 95, 60},
  };
  std::vector<Snapshot> after(std::size(messages));
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        for (std::size_t i = 0; i < std::size(messages); ++i) {
          // Each message is copied into its event, and each is observed 50 ms after it is sent.
          os.At(61100 + 100 * i, [&os, m = messages[i]] { os.SendCopyData(m.has_data, m.dwData); });
          ObserveAt(os, 61150 + 100 * i, after[i]);
        }
      },
      62000);
  for (std::size_t i = 0; i < std::size(messages); ++i) {
    SCOPED_TRACE("message " + std::to_string(i));
    EXPECT_EQ(after[i].activity, messages[i].activity_after);
    // No web is set, so an accepted message restores random from the idle mode.
    EXPECT_EQ(after[i].rightmode, messages[i].activity_after > 0 ? "random" : "inaktive");
  }
  std::vector<std::string> replies;
  for (const std::string& line : Os().Log()) {
    if (line.starts_with("copydata reply")) replies.push_back(line);
  }
  // Every message gets reply 0, whether it counted or not.
  EXPECT_EQ(replies, std::vector<std::string>(std::size(messages), "copydata reply 0"));
}

TEST_F(ActivityScenario, AFloodOfCopyDataIsHandledAndTheTicksGoOn) {
  Snapshot after_flood, next_tick;
  int news_loads_before = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({RecordPage("right=news;next=1000")}, RepeatLast).Web());
        os.At(61100, [&] {
          news_loads_before = PaneLoads("news");
          // All 5000 messages are sent within one event, before the next tick at 62000 ms.
          for (int i = 0; i < 5000; ++i) os.SendCopyData(true, 95);
        });
        ObserveAt(os, 61200, after_flood);
        ObserveAt(os, 62500, next_tick);
      },
      62600);
  EXPECT_EQ(after_flood.activity, 60);
  EXPECT_EQ(after_flood.rightmode, "news");
  // After the first message the user is already active, so the later ones do not switch the pane
  // again.
  EXPECT_EQ(PaneLoads("news"), news_loads_before + 1);  // only the first one switched back
  EXPECT_EQ(next_tick.activity, 59);
}

TEST_F(ActivityScenario, CopyDataDuringTheIdleStatusTextLeavesTheSwitchHalfDoneUntilTheNextTick) {
  Snapshot nested, next_tick;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(BannerService({RecordPage("right=news;next=1000")}, RepeatLast).Web());
        // Queued at the moment of the 60th tick, behind it: it runs where that
        // tick first dispatches messages, showing the idle status text.
        os.At(60000, [&os] { os.SendCopyData(true, 95); });
        ObserveAt(os, 60500, nested);
        ObserveAt(os, 61500, next_tick);
      },
      61600);

  std::vector<std::string> order;
  for (const std::string& line : Os().Log()) {
    if (line == "caption infotext Bar ist inaktiv" || line == "copydata 95" ||
        (line.starts_with("navigate infos ") && line.find("mode=inaktive") != std::string::npos)) {
      // Only each line's first word is kept, so the check compares order alone.
      order.push_back(line.substr(0, line.find(' ')));
    }
  }
  // The message runs after the idle status text is shown but before the idle page is loaded. The
  // load still happens, which leaves the switch half done.
  EXPECT_EQ(order, (std::vector<std::string>{"caption", "copydata", "navigate"}));
  EXPECT_EQ(nested.activity, 60);
  EXPECT_EQ(nested.rightmode, "inaktive");
  EXPECT_EQ(nested.infotext, "Bar ist inaktiv");
  EXPECT_EQ(nested.savedmode, "news");
  // Tick 60 saw activity at 1 and counted down, 1000 - 60 = 940, before the nested message raised
  // activity to 60.
  EXPECT_EQ(nested.countdown, 1000 - 60);  // the tick saw the count above 0 again
  EXPECT_EQ(next_tick.activity, 59);
  EXPECT_EQ(next_tick.rightmode, "news");
  EXPECT_EQ(next_tick.infotext, "");
  EXPECT_EQ(next_tick.savedmode, "");
}

}  // namespace
}  // namespace divozar
