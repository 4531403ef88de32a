#include "platform/desktop/pane_recovery.h"

namespace divozar::desktop {

namespace {

// A pane whose web process died loads again at most this often.
constexpr gint64 kRecoveryIntervalUs = 5 * G_USEC_PER_SEC;

}  // namespace

PaneRecovery::PaneRecovery(WebKitWebView* view, std::function<void()> gone, std::function<void()> recover)
    : view_(view), gone_(std::move(gone)), recover_(std::move(recover)), self_(std::make_shared<PaneRecovery*>(this)) {
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
}

PaneRecovery::~PaneRecovery() {
  self_.reset();
  g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

void PaneRecovery::OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  auto* recovery = static_cast<PaneRecovery*>(self);
  recovery->gone_();
  recovery->Schedule();
}

void PaneRecovery::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  const gint64 now = g_get_monotonic_time();
  const gint64 due = last_recovery_us_ == 0 ? now : last_recovery_us_ + kRecoveryIntervalUs;
  const guint delay_ms = due > now ? static_cast<guint>((due - now) / 1000) : 0;
  auto* token = new std::weak_ptr<PaneRecovery*>(self_);
  g_timeout_add_full(
      G_PRIORITY_DEFAULT_IDLE, delay_ms,
      [](gpointer data) -> gboolean {
        if (auto alive = static_cast<std::weak_ptr<PaneRecovery*>*>(data)->lock()) (*alive)->Recover();
        return G_SOURCE_REMOVE;
      },
      token, [](gpointer data) { delete static_cast<std::weak_ptr<PaneRecovery*>*>(data); });
}

void PaneRecovery::Recover() {
  scheduled_ = false;
  last_recovery_us_ = g_get_monotonic_time();
  recover_();
}

}  // namespace divozar::desktop
