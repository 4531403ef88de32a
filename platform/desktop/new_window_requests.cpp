#include "platform/desktop/new_window_requests.h"

#include "platform/desktop/browser_peer.h"
#include "platform/desktop/glib_event_loop.h"

namespace divozar::desktop {

NewWindowRequests::NewWindowRequests(TWebBrowser& browser, WebKitWebView* view) : browser_(browser), view_(view) {
  g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
  // Before the engine sees the press, so the windows its page asks for on it
  // find it counted.
  g_signal_connect(view_, "button-press-event", G_CALLBACK(OnUserInput), this);
  g_signal_connect(view_, "key-press-event", G_CALLBACK(OnUserInput), this);
}

NewWindowRequests::~NewWindowRequests() {
  g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

gboolean NewWindowRequests::OnUserInput(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<NewWindowRequests*>(self)->browser_.UserInput();
  return FALSE;
}

GtkWidget* NewWindowRequests::OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self) {
  auto* requests = static_cast<NewWindowRequests*>(self);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // The engine tells whether the user's click (or key) asked for the window.
  const bool user_click = webkit_navigation_action_is_user_gesture(action);
  GtkWidget* created = nullptr;
  RunShielded("NewWindow2", [&] {
    TBrowserApplication host = requests->browser_.RequestNewWindow(uri != nullptr ? uri : "", user_click);
    if (auto* hosting = dynamic_cast<WebViewPeer*>(host)) created = hosting->HostNewWindow(view, action);
  });
  return created;
}

}  // namespace divozar::desktop
