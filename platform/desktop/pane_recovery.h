#pragma once
// Brings a pane back after its web process died: at once the pane forgets
// what the dead process still owed it, and from the loop, at most once per
// interval, it loads its page again, so a process that keeps dying does not
// keep the bar busy.
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

namespace divozar::desktop {

class PaneRecovery {
 public:
  // `gone` runs when the process has died, `recover` later with the address
  // the pane last showed.
  PaneRecovery(WebKitWebView* view, std::function<void()> gone, std::function<void(const std::string&)> recover);
  ~PaneRecovery();
  PaneRecovery(const PaneRecovery&) = delete;
  PaneRecovery& operator=(const PaneRecovery&) = delete;

 private:
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void OnWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  void Schedule();
  void Recover();

  WebKitWebView* view_;  // owned by the pane
  std::function<void()> gone_;
  std::function<void(const std::string&)> recover_;
  // Lets the scheduled recovery find out whether the pane still exists.
  std::shared_ptr<PaneRecovery*> self_;
  std::string committed_uri_;  // the page the pane shows
  gint64 last_recovery_us_ = 0;
  bool scheduled_ = false;
};

}  // namespace divozar::desktop
