/*
 * Runs the gone callback as soon as the view's web process terminates, and queues the recover
 * callback for the next idle turn of the default main loop. The queued call reaches this object
 * only through a weak pointer to self_, so destroying the object first makes that call do nothing.
 */
#include "platform/desktop/pane_recovery.h"

namespace divozar::desktop {

PaneRecovery::PaneRecovery(WebKitWebView* view, std::function<void()> gone, std::function<void()> recover)
    : view_(view), gone_(std::move(gone)), recover_(std::move(recover)), self_(std::make_shared<PaneRecovery*>(this)) {
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
}

PaneRecovery::~PaneRecovery() {
  // Expires every queued token before anything else is torn down, so a pending idle call finds no
  // object.
  self_.reset();
  g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

void PaneRecovery::OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  auto* recovery = static_cast<PaneRecovery*>(self);
  recovery->gone_();
  recovery->Schedule();
}

void PaneRecovery::Schedule() {
  // Deaths that come before the idle call runs share that one call; Recover clears the flag, so a
  // later death queues another.
  if (scheduled_) return;
  scheduled_ = true;
  auto* token = new std::weak_ptr<PaneRecovery*>(self_);
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        if (auto alive = static_cast<std::weak_ptr<PaneRecovery*>*>(data)->lock()) (*alive)->Recover();
        return G_SOURCE_REMOVE;
      },
      token, [](gpointer data) { delete static_cast<std::weak_ptr<PaneRecovery*>*>(data); });
}

void PaneRecovery::Recover() {
  scheduled_ = false;
  recover_();
}

}  // namespace divozar::desktop
