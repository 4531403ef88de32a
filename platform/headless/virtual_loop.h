#pragma once
// The headless event loop: a queue of events ordered by virtual time and by
// the order they were queued in. The clock moves only when a loop has to
// wait, and then jumps straight to the next scheduled event.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/system/event_loop.h"

namespace divozar::headless {

class VirtualLoop : public EventLoop {
 public:
  VirtualLoop();
  ~VirtualLoop() override;

  // EventLoop
  void ProcessMessages() override;
  // Throws std::logic_error when it would have to wait for an event and none
  // is scheduled: in virtual time that wait would never end.
  void RunUntil(const std::function<bool()>& done) override;
  void RequestQuit() override;
  bool QuitRequested() const override;
  void Post(std::function<void()> event) override;
  void SetIdleHandler(std::function<void()> idle) override;
  std::unique_ptr<TimerSource> StartTimer(int period_ms, std::function<void()> tick) override;

  std::int64_t Now() const;
  // Schedules `action` at the absolute time `time_ms`; a time already past
  // means now.
  void At(std::int64_t time_ms, std::function<void()> action);

  // The queue, shared with the timers so that a timer outliving the loop
  // finds it gone instead of dangling.
  using Key = std::pair<std::int64_t, std::uint64_t>;  // time, then queuing order
  struct Queue {
    std::int64_t now = 0;
    std::uint64_t next_sequence = 0;
    bool quit = false;
    std::map<Key, std::function<void()>> events;
    Key Schedule(std::int64_t time_ms, std::function<void()> action);
  };

 private:
  void RunFirst();
  std::shared_ptr<Queue> queue_;
  std::function<void()> idle_;
  bool idle_due_ = true;  // an event ran since the last idle step
};

}  // namespace divozar::headless
