// The headless platform's virtual time, as the scenario tests rely on it:
// event order, the clock, timers in nested loops, modal boxes, and whole
// program runs through the fixture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture.h"

namespace divozar {
namespace {

using headless::HeadlessPlatform;
using ::testing::ElementsAre;

using HeadlessLoopTest = BarScenario;

// Events run by time and, at equal times, in queuing order; Queue means now, so "c" runs at 0.
TEST_F(HeadlessLoopTest, RunsEventsByTimeThenQueuingOrderAndJumpsTheClock) {
  HeadlessPlatform& os = Os();
  std::vector<std::string> ran;
  auto note = [&](std::string name) { return [&, name] { ran.push_back(name + "@" + std::to_string(os.Now())); }; };
  os.At(30, note("a"));
  os.At(10, note("b"));
  os.Queue(note("c"));
  os.At(10, [&] {
    ran.push_back("d@" + std::to_string(os.Now()));
    os.Queue(note("queued-by-d"));  // due now: runs before the event at 30
    os.At(5, note("past"));         // a past time means now
  });

  // Six entries are expected, so the loop stops right after "a@30", once the clock has jumped
  // there.
  os.Loop().RunUntil([&] { return ran.size() == 6; });

  EXPECT_THAT(ran, ElementsAre("c@0", "b@10", "d@10", "queued-by-d@10", "past@10", "a@30"));
  EXPECT_EQ(os.Now(), 30);
}

// Only what is due at time 0 runs, including work queued while it runs; the event at 5 stays
// pending.
TEST_F(HeadlessLoopTest, ProcessMessagesRunsWhatIsDueAndNeverMovesTheClock) {
  HeadlessPlatform& os = Os();
  std::vector<std::string> ran;
  os.At(5, [&] { ran.push_back("later"); });
  os.Queue([&] {
    ran.push_back("now");
    os.Queue([&] { ran.push_back("queued meanwhile"); });
  });

  os.Loop().ProcessMessages();

  EXPECT_THAT(ran, ElementsAre("now", "queued meanwhile"));
  EXPECT_EQ(os.Now(), 0);
}

// With nothing scheduled and the condition false, the loop throws instead of waiting forever.
TEST_F(HeadlessLoopTest, WaitingWithNothingScheduledIsAnError) {
  bool never = false;
  EXPECT_THROW(Os().Loop().RunUntil([&] { return never; }), std::logic_error);
}

// The event at 20 finishes after RequestQuit, the nested loop returns, the outer event goes on,
// and then the outer loop ends too; the event at 30 never runs and QuitRequested stays true.
TEST_F(HeadlessLoopTest, QuitEndsNestedAndOuterLoopsAfterTheCurrentEvent) {
  HeadlessPlatform& os = Os();
  std::vector<std::string> ran;
  os.At(10, [&] {
    os.At(20, [&] {
      os.Loop().RequestQuit();
      ran.push_back("quit");
    });
    os.At(30, [&] { ran.push_back("after quit"); });
    os.Loop().RunUntil([] { return false; });
    ran.push_back("nested returned");
  });

  os.Loop().RunUntil([] { return false; });

  EXPECT_THAT(ran, ElementsAre("quit", "nested returned"));
  EXPECT_TRUE(os.Loop().QuitRequested());
  EXPECT_EQ(os.Now(), 20);
}

// A tick that opens a nested loop (as a modal box does) still sees the later
// ticks inside it; they run on time, counted from the tick before.
TEST_F(HeadlessLoopTest, TimerTicksRunInsideALoopNestedInAnEarlierTick) {
  HeadlessPlatform& os = Os();
  struct Tick {
    std::int64_t time;
    int depth;
    bool operator==(const Tick&) const = default;
  };
  std::vector<Tick> ticks;
  int depth = 0;
  // The first tick opens a loop until 3500; the ticks at 2000 and 3000 run inside it at depth 1,
  // and the one at 4000 is counted from 3000.
  std::unique_ptr<TimerSource> timer = os.Loop().StartTimer(1000, [&] {
    ticks.push_back({os.Now(), depth});
    if (ticks.size() != 1) return;
    bool closed = false;
    os.At(3500, [&] { closed = true; });
    ++depth;
    os.Loop().RunUntil([&] { return closed; });
    --depth;
  });

  os.Loop().RunUntil([&] { return ticks.size() == 4; });
  // Stopping the timer and running on to 9000 checks that no more ticks come.
  timer.reset();
  os.At(9000, [] {});
  os.Loop().RunUntil([&] { return os.Now() == 9000; });

  EXPECT_THAT(ticks, ElementsAre(Tick{1000, 0}, Tick{2000, 1}, Tick{3000, 1}, Tick{4000, 0}));
}

// The timer is released inside its second tick, so only 250 and 500 are recorded up to 2000.
TEST_F(HeadlessLoopTest, ATimerStoppedInsideItsOwnTickTicksNoMore) {
  HeadlessPlatform& os = Os();
  std::vector<std::int64_t> ticks;
  std::unique_ptr<TimerSource> timer;
  timer = os.Loop().StartTimer(250, [&] {
    ticks.push_back(os.Now());
    if (ticks.size() == 2) timer.reset();
  });
  os.At(2000, [] {});

  os.Loop().RunUntil([&] { return os.Now() == 2000; });

  EXPECT_THAT(ticks, ElementsAre(250, 500));
}

// The first box blocks from 0; the second opens at 1500 inside it and closes at 2500, the first at
// 2700; the third closes after 700 ms, at 3400, and the timer ticks at 1000, 2000 and 3000
// meanwhile.
TEST_F(HeadlessLoopTest, ModalBoxesNestAndKeepTimersRunningUntilClosed) {
  std::vector<std::int64_t> ticks;
  auto timer = Os().Loop().StartTimer(1000, [&] { ticks.push_back(Os().Now()); });
  std::int64_t second_returned = -1;
  Os().At(1500, [&] {
    Os().Boxes().ShowModalBox(0, "Oben", "zweite", TMsgDlgType::mtError);
    second_returned = Os().Now();
  });
  Os().At(2500, [&] { Os().CloseTopBox(); });  // the newest open one: "zweite"
  Os().At(2700, [&] { Os().CloseTopBox(); });

  Os().Boxes().ShowModalBox(0, "Informationen", "erste", TMsgDlgType::mtInformation);
  const std::int64_t first_returned = Os().Now();
  Os().AutoCloseBoxes(700);
  Os().Boxes().ShowModalBox(0, "Informationen", "dritte", TMsgDlgType::mtInformation);

  EXPECT_EQ(second_returned, 2500);
  EXPECT_EQ(first_returned, 2700);
  EXPECT_EQ(Os().Now(), 3400);
  EXPECT_THAT(ticks, ElementsAre(1000, 2000, 3000));
  ASSERT_EQ(Os().ShownBoxes().size(), 3u);
  EXPECT_EQ(Os().ShownBoxes()[1].caption, "Oben");
  EXPECT_EQ(Os().ShownBoxes()[1].type, TMsgDlgType::mtError);
  for (const headless::Box& box : Os().ShownBoxes()) EXPECT_FALSE(box.open) << box.text;
  EXPECT_THAT(Os().Log(), ::testing::Contains("box Oben: zweite"));
  // With no box left open, closing one throws.
  EXPECT_THROW(Os().CloseTopBox(), std::logic_error);
}

TEST_F(BarScenario, RunsTheProgramUntilTheGivenTimeAndLeavesNothingBehind) {
  // A second run on a fresh platform shares the folder: it starts as a new
  // bar, since the first one gave its instance lock back.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // Each run starts on a fresh platform: clock 0, empty log.
    ResetPlatform();
    bool bar_seen = false;
    const int exit_code = RunProgram(
        [&](headless::HeadlessPlatform& os) {
          EXPECT_EQ(os.Now(), 0);
          EXPECT_TRUE(os.Log().empty());
          os.At(1500, [&] { bar_seen = Bar().FormVisible() && os.WindowVisible("Divozar"); });
        },
        3000);

    // After the run the program has exited with code 0, has left no main form or visible window,
    // and Bar() throws.
    EXPECT_EQ(exit_code, 0);
    EXPECT_TRUE(bar_seen);
    EXPECT_EQ(Os().Now(), 3000);
    EXPECT_EQ(Os().MainForm(), nullptr);
    EXPECT_FALSE(Os().WindowVisible("Divozar"));
    EXPECT_THROW(Bar(), std::logic_error);
  }
}

}  // namespace
}  // namespace divozar
