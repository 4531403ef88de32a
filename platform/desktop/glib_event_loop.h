#pragma once
// The event loop on the GLib main context that GTK and WebKit dispatch on.
#include <glib.h>

#include <functional>
#include <memory>
#include <set>

#include "platform/system/event_loop.h"

namespace divozar::desktop {

class GlibEventLoop : public EventLoop {
 public:
  GlibEventLoop();
  ~GlibEventLoop() override;
  GlibEventLoop(const GlibEventLoop&) = delete;
  GlibEventLoop& operator=(const GlibEventLoop&) = delete;

  void ProcessMessages() override;
  void RunUntil(const std::function<bool()>& done) override;
  void RequestQuit() override;
  bool QuitRequested() const override;
  void Post(std::function<void()> event) override;
  void SetIdleHandler(std::function<void()> idle) override;
  std::unique_ptr<TimerSource> StartTimer(int period_ms, std::function<void()> tick) override;

 private:
  struct PostedEvent;
  static gboolean DispatchPosted(gpointer data);
  static void FreePosted(gpointer data);

  GMainContext* context_;
  bool quit_ = false;
  std::function<void()> idle_;
  bool idle_due_ = true;  // an event ran since the last idle step
  // Posted events not yet dispatched, removed from the context with the loop.
  std::set<guint> posted_;
};

// Runs a callback that GLib or GTK calls: no exception may cross the C frames
// of the toolkit, so a stray one is reported as a warning and dropped.
void RunShielded(const char* where, const std::function<void()>& action);

}  // namespace divozar::desktop
