#include "platform/desktop/glib_event_loop.h"

#include <exception>

namespace divozar::desktop {

void RunShielded(const char* where, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    g_warning("%s: %s", where, error.what());
  } catch (...) {
    g_warning("%s: unknown exception", where);
  }
}

namespace {

struct TickData {
  std::function<void()> tick;
};

gboolean DispatchTick(gpointer data) {
  // GLib holds the callback data for the whole dispatch, so destroying the
  // timer inside its own tick is safe.
  RunShielded("timer tick", static_cast<TickData*>(data)->tick);
  return G_SOURCE_CONTINUE;
}

void FreeTick(gpointer data) { delete static_cast<TickData*>(data); }

// A periodic source that schedules its next tick before running the current
// one: a tick that enters a nested loop must not find itself due again. A
// late tick moves the schedule; missed periods are not made up. The due time
// is kept here and offered to the loop in prepare, because moving a source's
// ready time from inside its own dispatch wakes the loop once more for
// nothing.
struct TickSource {
  GSource base;
  gint64 period_us;
  gint64 due_us;
};

gboolean PrepareTickSource(GSource* source, gint* timeout_ms) {
  auto* tick = reinterpret_cast<TickSource*>(source);
  const gint64 remaining_us = tick->due_us - g_source_get_time(source);
  if (remaining_us <= 0) {
    *timeout_ms = 0;
    return TRUE;
  }
  // Rounded up, so the loop does not wake a moment before the tick is due.
  const gint64 remaining_ms = (remaining_us + 999) / 1000;
  *timeout_ms = static_cast<gint>(remaining_ms < G_MAXINT ? remaining_ms : G_MAXINT);
  return FALSE;
}

gboolean CheckTickSource(GSource* source) {
  auto* tick = reinterpret_cast<TickSource*>(source);
  return g_source_get_time(source) >= tick->due_us;
}

gboolean DispatchTickSource(GSource* source, GSourceFunc callback, gpointer data) {
  auto* tick = reinterpret_cast<TickSource*>(source);
  tick->due_us = g_get_monotonic_time() + tick->period_us;
  return callback(data);
}

GSourceFuncs kTickSourceFuncs = {PrepareTickSource, CheckTickSource, DispatchTickSource, nullptr, nullptr, nullptr};

class GlibTimer : public TimerSource {
 public:
  GlibTimer(GMainContext* context, int period_ms, std::function<void()> tick)
      : source_(g_source_new(&kTickSourceFuncs, sizeof(TickSource))) {
    auto* tick_source = reinterpret_cast<TickSource*>(source_);
    tick_source->period_us = static_cast<gint64>(period_ms > 0 ? period_ms : 1) * 1000;
    tick_source->due_us = g_get_monotonic_time() + tick_source->period_us;
    // A tick may open a modal box whose nested loop must keep ticking.
    g_source_set_can_recurse(source_, TRUE);
    g_source_set_callback(source_, DispatchTick, new TickData{std::move(tick)}, FreeTick);
    g_source_attach(source_, context);
  }
  ~GlibTimer() override {
    g_source_destroy(source_);
    g_source_unref(source_);
  }
  GlibTimer(const GlibTimer&) = delete;
  GlibTimer& operator=(const GlibTimer&) = delete;

 private:
  GSource* source_;
};

}  // namespace

struct GlibEventLoop::PostedEvent {
  GlibEventLoop* loop;
  guint id = 0;
  std::function<void()> event;
};

GlibEventLoop::GlibEventLoop() : context_(g_main_context_ref(g_main_context_default())) {}

GlibEventLoop::~GlibEventLoop() {
  const std::set<guint> pending = posted_;
  for (guint id : pending) g_source_remove(id);
  g_main_context_unref(context_);
}

void GlibEventLoop::ProcessMessages() {
  while (!quit_ && g_main_context_pending(context_)) g_main_context_iteration(context_, FALSE);
}

void GlibEventLoop::RunUntil(const std::function<bool()>& done) {
  while (!quit_ && !done()) {
    // Nothing waiting: the idle step runs once before the loop sleeps.
    if (idle_due_ && idle_ && !g_main_context_pending(context_)) {
      idle_due_ = false;
      auto idle = idle_;
      RunShielded("idle step", idle);
      continue;
    }
    g_main_context_iteration(context_, TRUE);
    idle_due_ = true;
  }
}

void GlibEventLoop::SetIdleHandler(std::function<void()> idle) { idle_ = std::move(idle); }

void GlibEventLoop::RequestQuit() {
  quit_ = true;
  g_main_context_wakeup(context_);
}

bool GlibEventLoop::QuitRequested() const { return quit_; }

void GlibEventLoop::Post(std::function<void()> event) {
  auto* posted = new PostedEvent{this, 0, std::move(event)};
  posted->id = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, DispatchPosted, posted, FreePosted);
  posted_.insert(posted->id);
}

gboolean GlibEventLoop::DispatchPosted(gpointer data) {
  auto* posted = static_cast<PostedEvent*>(data);
  posted->loop->posted_.erase(posted->id);
  RunShielded("posted event", posted->event);
  return G_SOURCE_REMOVE;
}

void GlibEventLoop::FreePosted(gpointer data) { delete static_cast<PostedEvent*>(data); }

std::unique_ptr<TimerSource> GlibEventLoop::StartTimer(int period_ms, std::function<void()> tick) {
  return std::make_unique<GlibTimer>(context_, period_ms, std::move(tick));
}

}  // namespace divozar::desktop
