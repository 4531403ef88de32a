#include "platform/desktop/new_window_requests.h"

#include "platform/desktop/browser_peer.h"
#include "platform/desktop/glib_event_loop.h"

namespace divozar::desktop {

NewWindowRequests::NewWindowRequests(TWebBrowser& browser, WebKitWebView* view) : browser_(browser), view_(view) {
  g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
}

NewWindowRequests::~NewWindowRequests() {
  g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

GtkWidget* NewWindowRequests::OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self) {
  auto* requests = static_cast<NewWindowRequests*>(self);
  GtkWidget* created = nullptr;
  RunShielded("NewWindow2", [&] {
    TBrowserApplication host = nullptr;
    bool cancel = false;
    requests->browser_.RaiseNewWindow2(host, cancel);
    auto* hosting = dynamic_cast<WebViewPeer*>(host);
    if (!cancel && hosting != nullptr) created = hosting->HostNewWindow(view, action);
  });
  return created;
}

}  // namespace divozar::desktop
