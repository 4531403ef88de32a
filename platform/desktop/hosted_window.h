#pragma once
// The new window a pane hosts for another pane's page: a view that is never
// shown, whose navigations are decided as the hosting pane's own. It lives a
// minute at most, and no longer than the page that opened it.
#include <webkit2/webkit2.h>

#include <string>

#include "platform/desktop/gobject_ptr.h"
#include "platform/desktop/pane_navigation.h"

namespace divozar::desktop {

class HostedWindow {
 public:
  explicit HostedWindow(PaneNavigation& navigation) : navigation_(navigation) {}
  ~HostedWindow() { Release(); }
  HostedWindow(const HostedWindow&) = delete;
  HostedWindow& operator=(const HostedWindow&) = delete;

  // The view for the window `opener`'s page asks for, or nullptr when the
  // window's address was cancelled or an empty window is already waiting.
  GtkWidget* Host(WebKitWebView* opener, WebKitNavigationAction* action);
  // Lets the hosted window go; its navigations are no longer decided.
  void Release();

 private:
  static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
  static void OnClose(WebKitWebView* view, gpointer self);
  static void OnOpenerLoadChanged(WebKitWebView* opener, WebKitLoadEvent event, gpointer self);
  static gboolean OnLifetimeOver(gpointer self);
  void Decide(WebKitWebView* view, WebKitPolicyDecision* decision);

  PaneNavigation& navigation_;
  GObjectPtr<WebKitWebView> view_;   // the window this pane hosts
  bool blank_ = false;               // the last one was opened empty and has not navigated
  gint64 since_us_ = 0;              // when the last one was made
  bool decided_ = false;             // its first navigation was already let go ahead
  WebKitWebView* opener_ = nullptr;  // the view whose page opened it, while both live
  guint lifetime_ = 0;               // ends its minute
};

}  // namespace divozar::desktop
