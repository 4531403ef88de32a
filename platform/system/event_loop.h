#pragma once
// The user-interface thread's event queue. Everything of the bar runs on it:
// timer ticks, browser events, window messages and commands.
#include <functional>
#include <memory>

namespace divozar {

// A running periodic event; destroying it stops the ticks.
class TimerSource {
 public:
  virtual ~TimerSource() = default;
};

class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Dispatches every event that is pending now (timers that are due included),
  // also those queued while dispatching, then returns without waiting.
  virtual void ProcessMessages() = 0;

  // Dispatches events, waiting for them, until `done` holds or a quit has been
  // requested. `done` is tested before waiting and after every event. Nested
  // calls are allowed: a modal box runs one inside a handler.
  virtual void RunUntil(const std::function<bool()>& done) = 0;

  // Ends every RunUntil, the outermost one included, once the event being
  // dispatched returns. It cannot be taken back.
  virtual void RequestQuit() = 0;
  virtual bool QuitRequested() const = 0;

  // Runs `idle` each time a RunUntil finds no event waiting, once after the
  // events it dispatched (a loop that wakes for nothing does not repeat it).
  // ProcessMessages never runs it. An empty function removes it.
  virtual void SetIdleHandler(std::function<void()> idle) = 0;

  // Queues an event to be dispatched by the loop.
  virtual void Post(std::function<void()> event) = 0;

  // A periodic event every `period_ms` from now on. A tick that falls due while
  // the thread is busy comes late and missed periods are not made up. Ticks
  // also run inside nested loops, even while an earlier tick is still running.
  virtual std::unique_ptr<TimerSource> StartTimer(int period_ms, std::function<void()> tick) = 0;
};

}  // namespace divozar
