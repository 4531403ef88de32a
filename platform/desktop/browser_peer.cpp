#include "platform/desktop/browser_peer.h"

#include <libsoup/soup.h>

#include "platform/components/exceptions.h"
#include "platform/desktop/browser_document.h"
#include "platform/desktop/glib_event_loop.h"
#include "platform/desktop_helpers/engine_address.h"
#include "platform/desktop_helpers/header_lines.h"

namespace divozar::desktop {

namespace {

// A pane whose web process died reloads at most this often.
constexpr gint64 kRecoveryIntervalUs = 5 * G_USEC_PER_SEC;
// How long an empty hosted window keeps others from being hosted.
constexpr gint64 kBlankWindowPatienceUs = 60 * G_USEC_PER_SEC;

struct PendingRead {
  std::weak_ptr<WebViewPeer*> peer;
  std::uint64_t generation;
};

bool IsLoadableAddress(const std::string& url) {
  GUri* uri =
      g_uri_parse(url.c_str(), static_cast<GUriFlags>(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED), nullptr);
  if (uri == nullptr) return false;
  const std::string scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  const bool needs_host = scheme == "http" || scheme == "https" || scheme == "ftp";
  const bool ok = !needs_host || (host != nullptr && *host != '\0');
  g_uri_unref(uri);
  return ok;
}

gboolean DisposeView(gpointer view) {
  gtk_widget_destroy(GTK_WIDGET(view));
  g_object_unref(view);
  return G_SOURCE_REMOVE;
}

// A hosted window may go while one of its own handlers runs: let it go from
// the loop, and from now on tell its owner nothing.
void DisposeViewLater(WebKitWebView* view, gpointer owner) {
  g_signal_handlers_disconnect_matched(view, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, owner);
  g_idle_add(DisposeView, view);
}

// A window opened without an address shows an empty document until its
// script gives it one.
bool IsBlank(const std::string& url) { return url.empty() || url == "about:blank"; }

}  // namespace

WebViewPeer::WebViewPeer(TWebBrowser& browser, BrowserEngine& engine)
    : browser_(browser),
      content_(webkit_user_content_manager_new()),
      view_(GTK_WIDGET(engine.CreateView(content_))),
      hang_watch_(WEBKIT_WEB_VIEW(view_.get())),
      reads_(g_cancellable_new()),
      self_(std::make_shared<WebViewPeer*>(this)) {
  WebKitUserScript* frame_script =
      webkit_user_script_new_for_world(kFrameLoadedScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, kScriptWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, frame_script);
  webkit_user_script_unref(frame_script);
  const std::string signal = std::string("script-message-received::") + kFrameLoadedMessage;
  g_signal_connect(content_, signal.c_str(), G_CALLBACK(OnFrameLoaded), this);
  webkit_user_content_manager_register_script_message_handler_in_world(content_, kFrameLoadedMessage, kScriptWorld);

  GtkWidget* view = view_.get();
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view, "create", G_CALLBACK(OnCreate), this);
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
  PlaceInParent(browser_, view);
}

WebViewPeer::~WebViewPeer() {
  self_.reset();
  g_cancellable_cancel(reads_);
  g_object_unref(reads_);
  ReleaseHostedWindow();
  if (deferred_ != nullptr) g_object_unref(deferred_);
  g_signal_handlers_disconnect_matched(view_.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  g_signal_handlers_disconnect_matched(content_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  webkit_user_content_manager_unregister_script_message_handler_in_world(content_, kFrameLoadedMessage, kScriptWorld);
  g_object_unref(content_);
}

void WebViewPeer::Sync() { SyncPlacement(browser_, view_.get(), browser_.Width()); }

void WebViewPeer::Navigate(const std::string& url, int flags, const std::optional<std::string>& target_frame,
                           const std::optional<std::string>& post_data, const std::optional<std::string>& headers) {
  if (!IsLoadableAddress(url)) throw EBrowserError("Ungültige Adresse: " + url);
  // Whatever the target frame, the load goes to the pane itself; post data
  // cannot be given to a load request, so the address is loaded with GET.
  WebKitURIRequest* request = webkit_uri_request_new(EscapeNonAsciiBytes(url).c_str());
  if (SoupMessageHeaders* http = webkit_uri_request_get_http_headers(request)) {
    if ((flags & navNoReadFromCache) != 0) {
      soup_message_headers_replace(http, "Cache-Control", "no-cache");
      soup_message_headers_replace(http, "Pragma", "no-cache");
    }
    if (headers) {
      for (const auto& [name, value] : ParseHeaderLines(*headers))
        soup_message_headers_append(http, name.c_str(), value.c_str());
    }
  }
  Issued issued{flags, target_frame.value_or(""), post_data.value_or(""), headers.value_or("")};
  if (deciding_ > 0) {
    // Loading now could be undone when the pending decision is applied.
    if (deferred_ != nullptr) g_object_unref(deferred_);
    deferred_ = request;
    deferred_issued_ = std::move(issued);
    return;
  }
  Load(request, std::move(issued));
}

void WebViewPeer::Load(WebKitURIRequest* request, Issued issued) {
  issued_ = std::move(issued);
  webkit_web_view_load_request(WEBKIT_WEB_VIEW(view_.get()), request);
  g_object_unref(request);
}

void WebViewPeer::LoadDeferred() {
  if (deciding_ > 0 || deferred_ == nullptr) return;
  WebKitURIRequest* request = deferred_;
  deferred_ = nullptr;
  Load(request, std::move(deferred_issued_));
}

gboolean WebViewPeer::OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer self) {
  auto* peer = static_cast<WebViewPeer*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (view == WEBKIT_WEB_VIEW(peer->view_.get()) &&
        webkit_response_policy_decision_is_main_frame_main_resource(response)) {
      const char* mime = webkit_uri_response_get_mime_type(webkit_response_policy_decision_get_response(response));
      peer->main_mime_type_ = mime != nullptr ? mime : "";
    }
    return FALSE;  // the engine decides whether it can show the response
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  // A server's redirect continues the navigation that was already decided.
  if (webkit_navigation_action_is_redirect(action)) return FALSE;
  RunShielded("BeforeNavigate2", [&] { peer->DecideNavigation(view, decision); });
  return TRUE;
}

void WebViewPeer::DecideNavigation(WebKitWebView* view, WebKitPolicyDecision* decision) {
  const bool hosted = view == hosted_;
  if (hosted && hosted_decided_) {
    hosted_decided_ = false;
    webkit_policy_decision_use(decision);
    return;
  }
  if (hosted) hosted_blank_ = false;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const char* frame = webkit_navigation_action_get_frame_name(action);
  std::string url = uri != nullptr ? uri : "";
  std::string target = frame != nullptr ? frame : "";
  std::string post_data;
  std::string headers;
  int flags = 0;
  bool cancel = false;
  // The load a call of Navigate started carries that call's arguments.
  if (view == WEBKIT_WEB_VIEW(view_.get()) && issued_ &&
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_OTHER) {
    flags = issued_->flags;
    target = issued_->target;
    post_data = issued_->post_data;
    headers = issued_->headers;
    issued_.reset();
  }

  // The handler may run nested loops; the decision must outlive them.
  g_object_ref(decision);
  ++deciding_;
  try {
    browser_.RaiseBeforeNavigate2(view, url, flags, target, post_data, headers, cancel);
  } catch (...) {
    // The decision below is applied as far as the handler got.
  }
  if (cancel) {
    webkit_policy_decision_ignore(decision);
  } else {
    webkit_policy_decision_use(decision);
  }
  --deciding_;
  g_object_unref(decision);
  // A hosted window whose navigation was cancelled has nothing to show.
  if (cancel && hosted && view == hosted_) ReleaseHostedWindow();
  LoadDeferred();
}

GtkWidget* WebViewPeer::OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self) {
  auto* peer = static_cast<WebViewPeer*>(self);
  if (view != WEBKIT_WEB_VIEW(peer->view_.get())) return nullptr;  // a hosted window opens none of its own
  GtkWidget* created = nullptr;
  RunShielded("NewWindow2", [&] {
    TBrowserApplication host = nullptr;
    bool cancel = false;
    peer->browser_.RaiseNewWindow2(host, cancel);
    auto* hosting = dynamic_cast<WebViewPeer*>(host);
    if (!cancel && hosting != nullptr) created = hosting->HostNewWindow(view, action);
  });
  return created;
}

GtkWidget* WebViewPeer::HostNewWindow(WebKitWebView* opener, WebKitNavigationAction* action) {
  // Every engine view costs memory that the toolkit never fully gives back,
  // so a page opening windows in a loop would make the bar grow. A window
  // opened with an address is therefore first shown to this pane as the
  // navigation it is: one that the pane cancels needs no view at all.
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string url = uri != nullptr ? uri : "";
  const bool blank = IsBlank(url);
  if (!blank && DecideHostedNavigation(opener, url)) return nullptr;
  // An empty window waits for its script to navigate it, which a page does
  // at once; while one waits, further empty windows get none, so a page
  // that opens them in a loop costs one view a minute at most.
  const gint64 now = g_get_monotonic_time();
  if (blank && hosted_ != nullptr && hosted_blank_ && now - hosted_since_us_ < kBlankWindowPatienceUs) return nullptr;

  // The pane hosts one window at a time, as a window it never shows; its
  // navigations are this pane's.
  ReleaseHostedWindow();
  hosted_ = WEBKIT_WEB_VIEW(g_object_ref_sink(webkit_web_view_new_with_related_view(opener)));
  hosted_blank_ = blank;
  hosted_since_us_ = now;
  hosted_decided_ = !blank;  // its first navigation was let go ahead above
  g_signal_connect(hosted_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(hosted_, "close", G_CALLBACK(OnHostedClose), this);
  return GTK_WIDGET(hosted_);
}

bool WebViewPeer::DecideHostedNavigation(WebKitWebView* opener, const std::string& address) {
  std::string url = address;
  std::string target;
  std::string post_data;
  std::string headers;
  int flags = 0;
  bool cancel = false;
  try {
    browser_.RaiseBeforeNavigate2(opener, url, flags, target, post_data, headers, cancel);
  } catch (...) {
    // Decided as far as the handler got.
  }
  return cancel;
}

void WebViewPeer::ReleaseHostedWindow() {
  if (hosted_ == nullptr) return;
  DisposeViewLater(hosted_, this);
  hosted_ = nullptr;
  hosted_blank_ = false;
  hosted_decided_ = false;
}

void WebViewPeer::OnHostedClose(WebKitWebView* view, gpointer self) {
  auto* peer = static_cast<WebViewPeer*>(self);
  if (view == peer->hosted_) peer->ReleaseHostedWindow();
}

void WebViewPeer::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* peer = static_cast<WebViewPeer*>(self);
  if (event == WEBKIT_LOAD_STARTED) {
    ++peer->generation_;
    peer->main_mime_type_.clear();
  } else if (event == WEBKIT_LOAD_COMMITTED) {
    const char* uri = webkit_web_view_get_uri(view);
    peer->committed_uri_ = uri != nullptr ? uri : "";
  } else if (event == WEBKIT_LOAD_FINISHED && peer->failed_generation_ != peer->generation_) {
    peer->ReadDocument();
  }
}

gboolean WebViewPeer::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer self) {
  auto* peer = static_cast<WebViewPeer*>(self);
  // A load that failed completes no document, and the pane keeps what it
  // showed instead of the engine's error page.
  peer->failed_generation_ = peer->generation_;
  return TRUE;
}

void WebViewPeer::OnFrameLoaded(WebKitUserContentManager*, gpointer, gpointer self) {
  static_cast<WebViewPeer*>(self)->ReadDocument();
}

void WebViewPeer::ReadDocument() {
  auto* pending = new PendingRead{self_, generation_};
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view_.get()), kReadDocumentScript, -1, kScriptWorld, nullptr,
                                      reads_, OnDocumentRead, pending);
}

void WebViewPeer::OnDocumentRead(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingRead> pending(static_cast<PendingRead*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const auto alive = pending->peer.lock();
  const bool cancelled = error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (alive && !cancelled && (*alive)->generation_ == pending->generation) {
    WebViewPeer* peer = *alive;
    peer->document_ = value != nullptr ? SnapshotFromScript(value) : SnapshotFromMimeType(peer->main_mime_type_);
    const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view));
    std::string url = uri != nullptr ? uri : "";
    RunShielded("DocumentComplete", [&] { peer->browser_.RaiseDocumentComplete(view, url); });
  }
  if (value != nullptr) g_object_unref(value);
  if (error != nullptr) g_error_free(error);
}

void WebViewPeer::OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  auto* peer = static_cast<WebViewPeer*>(self);
  ++peer->generation_;  // replies of the dead process are dropped
  peer->ReleaseHostedWindow();
  if (peer->recovery_scheduled_) return;
  peer->recovery_scheduled_ = true;
  // The page is loaded again from the loop, at most once per interval, so a
  // process that keeps dying does not keep the bar busy.
  const gint64 now = g_get_monotonic_time();
  const gint64 due = peer->last_recovery_us_ == 0 ? now : peer->last_recovery_us_ + kRecoveryIntervalUs;
  const guint delay_ms = due > now ? static_cast<guint>((due - now) / 1000) : 0;
  auto* token = new std::weak_ptr<WebViewPeer*>(peer->self_);
  g_timeout_add_full(
      G_PRIORITY_DEFAULT_IDLE, delay_ms,
      [](gpointer data) -> gboolean {
        if (auto alive = static_cast<std::weak_ptr<WebViewPeer*>*>(data)->lock()) (*alive)->Recover();
        return G_SOURCE_REMOVE;
      },
      token, [](gpointer data) { delete static_cast<std::weak_ptr<WebViewPeer*>*>(data); });
}

void WebViewPeer::Recover() {
  recovery_scheduled_ = false;
  last_recovery_us_ = g_get_monotonic_time();
  // The view forgets its address with its process: load the last page again.
  if (!committed_uri_.empty()) Load(webkit_uri_request_new(committed_uri_.c_str()), Issued{});
  hang_watch_.Check();
}

}  // namespace divozar::desktop
