#pragma once
// A browser pane on a WebKit web view, made of its jobs: navigation decisions
// become BeforeNavigate2, new windows are handed to a hosting pane, completed
// documents (the page's and each frame's) become DocumentComplete, and a pane
// whose web process died comes back.
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/components/browser.h"
#include "platform/desktop/browser_engine.h"
#include "platform/desktop/document_reader.h"
#include "platform/desktop/gobject_ptr.h"
#include "platform/desktop/hang_watch.h"
#include "platform/desktop/hosted_window.h"
#include "platform/desktop/new_window_requests.h"
#include "platform/desktop/pane_navigation.h"
#include "platform/desktop/pane_recovery.h"
#include "platform/desktop/widget_peer.h"

namespace divozar::desktop {

class WebViewPeer : public BrowserPeer, public WidgetPeer {
 public:
  WebViewPeer(TWebBrowser& browser, BrowserEngine& engine);
  ~WebViewPeer() override = default;

  void Sync() override;
  void Navigate(const std::string& url, int flags, const std::optional<std::string>& target_frame,
                const std::optional<std::string>& post_data, const std::optional<std::string>& headers) override;
  std::shared_ptr<TWebDocument> Document() override { return reader_.Document(); }
  void SetBrowserVisible(bool visible) override { browser_visible_ = visible; }
  void SetRegisterAsBrowser(bool value) override { register_as_browser_ = value; }
  TBrowserApplication Application() override { return this; }

  // The view for a new window another pane's page asks this pane to host,
  // or nullptr when there is none for it.
  GtkWidget* HostNewWindow(WebKitWebView* opener, WebKitNavigationAction* action) {
    return hosted_.Host(opener, action);
  }

 private:
  WebKitWebView* View() const { return WEBKIT_WEB_VIEW(view_.get()); }

  TWebBrowser& browser_;
  GObjectPtr<WebKitUserContentManager> content_;
  OwnedWidget view_;
  // The jobs, each with the view's signals it needs; they go before the view.
  HangWatch hang_watch_;
  DocumentReader reader_;
  PaneNavigation navigation_;
  HostedWindow hosted_;
  NewWindowRequests new_windows_;
  PaneRecovery recovery_;
  bool browser_visible_ = false;
  bool register_as_browser_ = false;
};

}  // namespace divozar::desktop
