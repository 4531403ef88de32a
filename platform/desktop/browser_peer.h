#pragma once
// A browser pane on a WebKit web view: navigation decisions become
// BeforeNavigate2, new windows are handed to a hosting pane, and completed
// documents (the page's and each frame's) become DocumentComplete.
#include <webkit2/webkit2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/components/browser.h"
#include "platform/desktop/browser_engine.h"
#include "platform/desktop/hang_watch.h"
#include "platform/desktop/widget_peer.h"

namespace divozar::desktop {

class WebViewPeer : public BrowserPeer, public WidgetPeer {
 public:
  WebViewPeer(TWebBrowser& browser, BrowserEngine& engine);
  ~WebViewPeer() override;

  void Sync() override;
  void Navigate(const std::string& url, int flags, const std::optional<std::string>& target_frame,
                const std::optional<std::string>& post_data, const std::optional<std::string>& headers) override;
  std::shared_ptr<TWebDocument> Document() override { return document_; }
  void SetBrowserVisible(bool visible) override { browser_visible_ = visible; }
  void SetRegisterAsBrowser(bool value) override { register_as_browser_ = value; }
  TBrowserApplication Application() override { return this; }

 private:
  static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
  static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
  static void OnWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void OnFrameLoaded(WebKitUserContentManager* content, gpointer result, gpointer self);
  static void OnHostedClose(WebKitWebView* view, gpointer self);
  static void OnDocumentRead(GObject* view, GAsyncResult* result, gpointer pending);

  // Raises BeforeNavigate2 for a navigation of the pane's view or of the
  // window it hosts, and applies the handler's decision.
  void DecideNavigation(WebKitWebView* view, WebKitPolicyDecision* decision);
  GtkWidget* HostNewWindow(WebKitWebView* opener, WebKitNavigationAction* action);
  // Raises BeforeNavigate2 for the first navigation of a window this pane
  // is asked to host; true when the handler cancelled it.
  bool DecideHostedNavigation(WebKitWebView* opener, const std::string& address);
  void ReleaseHostedWindow();
  void LoadDeferred();
  // Reads the top-level document afresh, then raises DocumentComplete.
  void ReadDocument();
  void Recover();

  TWebBrowser& browser_;
  WebKitUserContentManager* content_;
  OwnedWidget view_;
  HangWatch hang_watch_;
  GCancellable* reads_;
  // Lets asynchronous replies find out whether the pane still exists.
  std::shared_ptr<WebViewPeer*> self_;

  // What a call of Navigate asked for, shown again when the engine asks
  // about the load it started.
  struct Issued {
    int flags = 0;
    std::string target;
    std::string post_data;
    std::string headers;
  };
  void Load(WebKitURIRequest* request, Issued issued);

  int deciding_ = 0;                      // decisions of this pane being handled
  WebKitURIRequest* deferred_ = nullptr;  // a load asked for while deciding
  Issued deferred_issued_;
  std::optional<Issued> issued_;  // the last load started by Navigate
  std::uint64_t generation_ = 0;  // counts the main frame's loads
  std::uint64_t failed_generation_ = UINT64_MAX;
  std::string main_mime_type_;
  std::string committed_uri_;  // the page the pane shows
  std::shared_ptr<TWebDocument> document_;
  gint64 last_recovery_us_ = 0;
  bool recovery_scheduled_ = false;
  WebKitWebView* hosted_ = nullptr;  // the new window this pane hosts
  bool hosted_blank_ = false;        // it was opened empty and has not navigated yet
  gint64 hosted_since_us_ = 0;       // when it was made
  bool hosted_decided_ = false;      // its first navigation was already let go ahead
  bool browser_visible_ = false;
  bool register_as_browser_ = false;
};

}  // namespace divozar::desktop
