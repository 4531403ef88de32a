#pragma once
// The new windows a pane's page asks for: the pane's NewWindow2 handler names
// the pane that hosts them; a pane without one opens a clicked window's
// address in the user's default browser, once per press in the pane.
#include <webkit2/webkit2.h>

#include "platform/components/browser.h"

namespace divozar::desktop {

class NewWindowRequests {
 public:
  NewWindowRequests(TWebBrowser& browser, WebKitWebView* view);
  ~NewWindowRequests();
  NewWindowRequests(const NewWindowRequests&) = delete;
  NewWindowRequests& operator=(const NewWindowRequests&) = delete;

 private:
  static gboolean OnUserInput(GtkWidget* view, GdkEvent* event, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);

  TWebBrowser& browser_;
  WebKitWebView* view_;  // owned by the pane
};

}  // namespace divozar::desktop
