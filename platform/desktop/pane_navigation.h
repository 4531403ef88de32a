#pragma once
// A pane's navigation decisions: every navigation of its view, and of the
// window it hosts, raises BeforeNavigate2, and the handler's Cancel decides.
// Navigate starts the pane's own loads; one asked for while a decision is
// being handled waits until that decision has been applied. A posted form's
// body travels through the event as a token of the shared PostBodies.
#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "platform/components/browser.h"
#include "platform/desktop/gobject_ptr.h"
#include "platform/desktop/pane_history.h"
#include "platform/desktop/post_bodies.h"

namespace divozar::desktop {

// What the engine tells of the document that started a navigation; a load
// of the bar's own is told apart by the pane that started it.
TNavigationStarter NavigationStarterOf(WebKitNavigationAction* action);

class PaneNavigation {
 public:
  PaneNavigation(TWebBrowser& browser, WebKitWebView* view, PostBodies& bodies);
  ~PaneNavigation();
  PaneNavigation(const PaneNavigation&) = delete;
  PaneNavigation& operator=(const PaneNavigation&) = delete;

  // Post data must be the token of a body being decided: the request that
  // carries it is posted again to `url`. Any other post data fails, as the
  // engine cannot send a body of the program's own.
  void Navigate(const std::string& url, int flags, const std::optional<std::string>& target_frame,
                const std::optional<std::string>& post_data, const std::optional<std::string>& headers);

  // Raises BeforeNavigate2 for a navigation of `view` (the pane's own or a
  // window it hosts) and applies the handler's decision; true when cancelled.
  bool Decide(WebKitWebView* view, WebKitPolicyDecision* decision);
  // Raises BeforeNavigate2 for the address a new window is about to open
  // with, on behalf of the page that opens it; true when cancelled.
  bool DecideAddress(WebKitWebView* opener, const std::string& address, const TNavigationStarter& starter);

 private:
  static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);

  // What a call of Navigate asked for, shown again when the engine asks
  // about the load it started.
  struct Issued {
    std::string uri;  // as the engine names it
    int flags = 0;
    std::string target;
    std::string post_data;
    std::string headers;
  };
  void Load(GObjectPtr<WebKitURIRequest> request, Issued issued);
  void LoadDeferred();

  TWebBrowser& browser_;
  WebKitWebView* view_;                    // owned by the pane
  PostBodies& bodies_;                     // shared by the panes
  int deciding_ = 0;                       // decisions of this pane being handled
  GObjectPtr<WebKitURIRequest> deferred_;  // a load asked for while deciding
  Issued deferred_issued_;
  std::optional<Issued> issued_;  // the last load started by Navigate
  PaneHistory history_;           // of the pane's own view
};

}  // namespace divozar::desktop
