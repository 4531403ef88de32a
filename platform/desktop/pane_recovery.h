#pragma once
// Brings a pane back after its web process died: at once the pane forgets
// what the dead process still owed it, and from the loop the pane's owner is
// told, which decides when to load it afresh.
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>

namespace divozar::desktop {

class PaneRecovery {
 public:
  // `gone` runs when the process has died, `recover` later.
  PaneRecovery(WebKitWebView* view, std::function<void()> gone, std::function<void()> recover);
  ~PaneRecovery();
  PaneRecovery(const PaneRecovery&) = delete;
  PaneRecovery& operator=(const PaneRecovery&) = delete;

 private:
  static void OnWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  void Schedule();
  void Recover();

  WebKitWebView* view_;  // owned by the pane
  std::function<void()> gone_;
  std::function<void()> recover_;
  // Lets the scheduled recovery find out whether the pane still exists.
  std::shared_ptr<PaneRecovery*> self_;
  bool scheduled_ = false;
};

}  // namespace divozar::desktop
