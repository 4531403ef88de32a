#include "platform/headless/virtual_loop.h"

#include <algorithm>
#include <stdexcept>

namespace divozar::headless {

namespace {

// A periodic event. The next tick is queued before the current one runs, so
// a tick that opens a nested loop (a modal box) still sees the later ticks.
class VirtualTimer : public TimerSource, public std::enable_shared_from_this<VirtualTimer> {
 public:
  VirtualTimer(std::weak_ptr<VirtualLoop::Queue> queue, int period_ms, std::function<void()> tick)
      : queue_(std::move(queue)), period_ms_(std::max(1, period_ms)), tick_(std::move(tick)) {}

  void ScheduleFrom(std::int64_t time_ms) {
    auto queue = queue_.lock();
    if (!queue) return;
    std::weak_ptr<VirtualTimer> self = weak_from_this();
    pending_ = queue->Schedule(time_ms + period_ms_, [self] {
      if (auto timer = self.lock()) timer->Fire();
    });
  }

  void Cancel() {
    if (auto queue = queue_.lock()) queue->events.erase(pending_);
  }

 private:
  void Fire() {
    auto queue = queue_.lock();
    if (!queue) return;
    // Missed periods are not made up: the next tick counts from this one.
    ScheduleFrom(queue->now);
    auto keep_alive = shared_from_this();  // the tick may stop its own timer
    tick_();
  }

  std::weak_ptr<VirtualLoop::Queue> queue_;
  int period_ms_;
  std::function<void()> tick_;
  VirtualLoop::Key pending_{};
};

// What the timer's owner holds: dropping it cancels the pending tick.
class TimerHandle : public TimerSource {
 public:
  explicit TimerHandle(std::shared_ptr<VirtualTimer> timer) : timer_(std::move(timer)) {}
  ~TimerHandle() override { timer_->Cancel(); }

 private:
  std::shared_ptr<VirtualTimer> timer_;
};

}  // namespace

VirtualLoop::Key VirtualLoop::Queue::Schedule(std::int64_t time_ms, std::function<void()> action) {
  const Key key{std::max(time_ms, now), next_sequence++};
  events.emplace(key, std::move(action));
  return key;
}

VirtualLoop::VirtualLoop() : queue_(std::make_shared<Queue>()) {}

VirtualLoop::~VirtualLoop() = default;

std::int64_t VirtualLoop::Now() const { return queue_->now; }

void VirtualLoop::At(std::int64_t time_ms, std::function<void()> action) {
  queue_->Schedule(time_ms, std::move(action));
}

void VirtualLoop::Post(std::function<void()> event) { queue_->Schedule(queue_->now, std::move(event)); }

void VirtualLoop::RequestQuit() { queue_->quit = true; }

bool VirtualLoop::QuitRequested() const { return queue_->quit; }

std::unique_ptr<TimerSource> VirtualLoop::StartTimer(int period_ms, std::function<void()> tick) {
  auto timer = std::make_shared<VirtualTimer>(queue_, period_ms, std::move(tick));
  timer->ScheduleFrom(queue_->now);
  return std::make_unique<TimerHandle>(std::move(timer));
}

// Takes the earliest event off the queue before running it, so that the event
// may queue, cancel or nest freely.
void VirtualLoop::RunFirst() {
  auto first = queue_->events.begin();
  queue_->now = std::max(queue_->now, first->first.first);
  std::function<void()> action = std::move(first->second);
  queue_->events.erase(first);
  idle_due_ = true;
  action();
}

void VirtualLoop::SetIdleHandler(std::function<void()> idle) { idle_ = std::move(idle); }

void VirtualLoop::ProcessMessages() {
  while (!queue_->events.empty() && queue_->events.begin()->first.first <= queue_->now) RunFirst();
}

void VirtualLoop::RunUntil(const std::function<bool()>& done) {
  for (;;) {
    if (queue_->quit || done()) return;
    // Nothing waiting now: the loop is idle before it waits for the next event.
    const bool waiting = !queue_->events.empty() && queue_->events.begin()->first.first <= queue_->now;
    if (!waiting && idle_due_ && idle_) {
      idle_due_ = false;
      auto idle = idle_;  // the step may replace the handler
      idle();
      continue;
    }
    if (queue_->events.empty()) throw std::logic_error("headless loop has nothing left to run");
    RunFirst();
  }
}

}  // namespace divozar::headless
