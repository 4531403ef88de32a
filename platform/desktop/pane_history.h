#pragma once
// The entries of a pane's back-forward list that leave no history: those that
// a load asked for with navNoHistory brought in. The engine cannot take an
// entry out of its list, so no back or forward navigation may go to one.
#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/gobject_ptr.h"

namespace divozar::desktop {

class PaneHistory {
 public:
  explicit PaneHistory(WebKitWebView* view);
  ~PaneHistory();
  PaneHistory(const PaneHistory&) = delete;
  PaneHistory& operator=(const PaneHistory&) = delete;

  // A load that is to leave no history goes ahead to `uri`: the entry it
  // adds is one of them.
  void LeaveNoHistory(const std::string& uri);
  // True for a back or forward navigation to such an entry.
  bool Refuses(WebKitNavigationAction* action) const;

 private:
  static void OnChanged(WebKitBackForwardList* list, WebKitBackForwardListItem* added, gpointer removed, gpointer self);

  WebKitBackForwardList* list_;  // owned by the view
  std::optional<std::string> awaited_;
  std::vector<GObjectPtr<WebKitBackForwardListItem>> entries_;
};

}  // namespace divozar::desktop
