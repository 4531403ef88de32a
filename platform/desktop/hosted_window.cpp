#include "platform/desktop/hosted_window.h"

#include "platform/desktop/glib_event_loop.h"
#include "platform/desktop/pane_refusals.h"

namespace divozar::desktop {

namespace {

// How long a hosted window may live: it is never shown, so nobody could
// close it, and a script in it would run on for good.
constexpr guint kLifetimeSeconds = 60;

gboolean DisposeView(gpointer view) {
  gtk_widget_destroy(GTK_WIDGET(view));
  g_object_unref(view);
  return G_SOURCE_REMOVE;
}

// A window opened without an address shows an empty document until its
// script gives it one.
bool IsBlank(const std::string& url) { return url.empty() || url == "about:blank"; }

}  // namespace

GtkWidget* HostedWindow::Host(WebKitWebView* opener, WebKitNavigationAction* action) {
  // Every engine view costs memory that the toolkit never fully gives back,
  // so a page opening windows in a loop would make the bar grow. A window
  // opened with an address is therefore first shown to this pane as the
  // navigation it is: one that the pane cancels needs no view at all.
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string url = uri != nullptr ? uri : "";
  const bool blank = IsBlank(url);
  if (!blank && navigation_.DecideAddress(opener, url, NavigationStarterOf(action))) return nullptr;
  // An empty window waits for its script to navigate it, which a page does
  // at once; until one has navigated, further empty windows get none for its
  // minute, also once it is gone with its page, so a page that opens them in
  // a loop costs one view a minute at most, however often it reloads.
  const gint64 now = g_get_monotonic_time();
  if (blank && blank_ && now - since_us_ < gint64{kLifetimeSeconds} * G_USEC_PER_SEC) return nullptr;

  // The pane hosts one window at a time, as a window it never shows.
  Release();
  view_ = GObjectPtr<WebKitWebView>::Sink(WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(opener)));
  blank_ = blank;
  since_us_ = now;
  decided_ = !blank;  // its first navigation was let go ahead above
  RefuseMenusAndPrinting(view_.get());
  g_signal_connect(view_.get(), "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_.get(), "close", G_CALLBACK(OnClose), this);
  // It goes with the opener's page: the next page there is another banner.
  opener_ = opener;
  g_object_add_weak_pointer(G_OBJECT(opener_), reinterpret_cast<gpointer*>(&opener_));
  g_signal_connect(opener_, "load-changed", G_CALLBACK(OnOpenerLoadChanged), this);
  lifetime_ = g_timeout_add_seconds(kLifetimeSeconds, OnLifetimeOver, this);
  return GTK_WIDGET(view_.get());
}

void HostedWindow::Release() {
  if (lifetime_ != 0) g_source_remove(lifetime_);
  lifetime_ = 0;
  if (opener_ != nullptr) {
    g_signal_handlers_disconnect_matched(opener_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    g_object_remove_weak_pointer(G_OBJECT(opener_), reinterpret_cast<gpointer*>(&opener_));
    opener_ = nullptr;
  }
  if (!view_) return;
  // The window may go while one of its own handlers runs: let it go from
  // the loop, and from now on tell this pane nothing.
  g_signal_handlers_disconnect_matched(view_.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  g_idle_add(DisposeView, view_.release());
  decided_ = false;
}

gboolean HostedWindow::OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer self) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  if (webkit_navigation_action_is_redirect(action)) return FALSE;
  RunShielded("BeforeNavigate2", [&] { static_cast<HostedWindow*>(self)->Decide(view, decision); });
  return TRUE;
}

void HostedWindow::Decide(WebKitWebView* view, WebKitPolicyDecision* decision) {
  if (decided_) {
    decided_ = false;
    webkit_policy_decision_use(decision);
    return;
  }
  blank_ = false;
  // A hosted window whose navigation was cancelled has nothing to show.
  if (navigation_.Decide(view, decision) && view == view_.get()) Release();
}

void HostedWindow::OnOpenerLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<HostedWindow*>(self)->Release();
}

gboolean HostedWindow::OnLifetimeOver(gpointer self) {
  auto* hosted = static_cast<HostedWindow*>(self);
  hosted->lifetime_ = 0;  // this source ends with the return
  hosted->Release();
  return G_SOURCE_REMOVE;
}

void HostedWindow::OnClose(WebKitWebView* view, gpointer self) {
  auto* hosted = static_cast<HostedWindow*>(self);
  if (view == hosted->view_.get()) hosted->Release();
}

}  // namespace divozar::desktop
