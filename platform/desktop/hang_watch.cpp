/*
 * Watches one web view's responsiveness through its signals: Check arms a one-shot timer while the
 * process does not respond and disarms it once it does, and the timer ends the process if it still
 * does not respond. A timer_ of 0 means no timer is pending; destruction disarms and disconnects
 * first.
 */
#include "platform/desktop/hang_watch.h"

namespace divozar::desktop {

HangWatch::HangWatch(WebKitWebView* view) : view_(view) {
  g_signal_connect(view_, "notify::is-web-process-responsive", G_CALLBACK(OnResponsiveChanged), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnTerminated), this);
}

HangWatch::~HangWatch() {
  Disarm();
  g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

void HangWatch::Check() {
  if (webkit_web_view_get_is_web_process_responsive(view_)) {
    Disarm();
  } else {
    Arm();
  }
}

void HangWatch::OnResponsiveChanged(GObject*, GParamSpec*, gpointer self) { static_cast<HangWatch*>(self)->Check(); }

void HangWatch::OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  static_cast<HangWatch*>(self)->Disarm();
}

gboolean HangWatch::OnPatienceOver(gpointer self) {
  auto* watch = static_cast<HangWatch*>(self);
  // The source ends on return, so clearing timer_ keeps Disarm from removing it twice.
  watch->timer_ = 0;
  // The pane's recovery takes over once the engine reports the process gone.
  if (!webkit_web_view_get_is_web_process_responsive(watch->view_)) webkit_web_view_terminate_web_process(watch->view_);
  return G_SOURCE_REMOVE;
}

void HangWatch::Arm() {
  // An armed timer is kept, so the wait counts from the first unresponsive report.
  if (timer_ == 0) timer_ = g_timeout_add_seconds(kPatienceSeconds, OnPatienceOver, this);
}

void HangWatch::Disarm() {
  if (timer_ == 0) return;
  g_source_remove(timer_);
  timer_ = 0;
}

}  // namespace divozar::desktop
