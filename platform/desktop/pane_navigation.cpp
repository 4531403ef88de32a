#include "platform/desktop/pane_navigation.h"

#include <libsoup/soup.h>

#include "platform/components/exceptions.h"
#include "platform/desktop/glib_event_loop.h"
#include "platform/desktop_helpers/engine_address.h"
#include "platform/desktop_helpers/header_lines.h"
#include "platform/desktop_helpers/navigation_starter_headers.h"

namespace divozar::desktop {

namespace {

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

std::optional<std::string> HeaderOf(WebKitURIRequest* request, const char* name) {
  SoupMessageHeaders* http = webkit_uri_request_get_http_headers(request);
  const char* value = http != nullptr ? soup_message_headers_get_one(http, name) : nullptr;
  if (value == nullptr) return std::nullopt;
  return value;
}

}  // namespace

TNavigationStarter NavigationStarterOf(WebKitNavigationAction* action) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const WebKitNavigationType type = webkit_navigation_action_get_navigation_type(action);
  const bool repeats = type == WEBKIT_NAVIGATION_TYPE_RELOAD || type == WEBKIT_NAVIGATION_TYPE_BACK_FORWARD;
  return StarterFromRequestHeaders(HeaderOf(request, "Referer"), HeaderOf(request, "Origin"), repeats);
}

PaneNavigation::PaneNavigation(TWebBrowser& browser, WebKitWebView* view, PostBodies& bodies)
    : browser_(browser), view_(view), bodies_(bodies), history_(view) {
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
}

PaneNavigation::~PaneNavigation() {
  g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

void PaneNavigation::Navigate(const std::string& url, int flags, const std::optional<std::string>& target_frame,
                              const std::optional<std::string>& post_data, const std::optional<std::string>& headers) {
  if (!IsLoadableAddress(url)) throw EBrowserError("Ungültige Adresse: " + url);
  // Whatever the target frame, the load goes to the pane itself.
  GObjectPtr<WebKitURIRequest> request;
  if (post_data && !post_data->empty()) {
    // The posted form's own request, with its body, method and content
    // type, goes to the new address.
    request = bodies_.Take(*post_data);
    if (!request) throw EBrowserError("Die Formulardaten sind nicht verfügbar");
    webkit_uri_request_set_uri(request.get(), EscapeNonAsciiBytes(url).c_str());
  } else {
    request = GObjectPtr<WebKitURIRequest>::Adopt(webkit_uri_request_new(EscapeNonAsciiBytes(url).c_str()));
  }
  if (SoupMessageHeaders* http = webkit_uri_request_get_http_headers(request.get())) {
    if ((flags & navNoReadFromCache) != 0) {
      soup_message_headers_replace(http, "Cache-Control", "no-cache");
      soup_message_headers_replace(http, "Pragma", "no-cache");
    }
    if (headers) {
      for (const auto& [name, value] : ParseHeaderLines(*headers))
        soup_message_headers_append(http, name.c_str(), value.c_str());
    }
  }
  const char* uri = webkit_uri_request_get_uri(request.get());
  Issued issued{uri != nullptr ? uri : "", flags, target_frame.value_or(""), post_data.value_or(""),
                headers.value_or("")};
  if (deciding_ > 0) {
    // Loading now could be undone when the pending decision is applied.
    deferred_ = std::move(request);
    deferred_issued_ = std::move(issued);
    return;
  }
  Load(std::move(request), std::move(issued));
}

void PaneNavigation::Load(GObjectPtr<WebKitURIRequest> request, Issued issued) {
  issued_ = std::move(issued);
  webkit_web_view_load_request(view_, request.get());
}

void PaneNavigation::LoadDeferred() {
  if (deciding_ > 0 || !deferred_) return;
  Load(std::move(deferred_), std::move(deferred_issued_));
}

gboolean PaneNavigation::OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer self) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;  // the engine decides whether it can show it
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  // A server's redirect continues the navigation that was already decided.
  if (webkit_navigation_action_is_redirect(action)) return FALSE;
  // A page the pane was told to leave no history for is not gone back to.
  auto& navigation = *static_cast<PaneNavigation*>(self);
  if (view == navigation.view_ && navigation.history_.Refuses(action)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  RunShielded("BeforeNavigate2", [&] { navigation.Decide(view, decision); });
  return TRUE;
}

bool PaneNavigation::Decide(WebKitWebView* view, WebKitPolicyDecision* decision) {
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  const char* frame = webkit_navigation_action_get_frame_name(action);
  std::string url = uri != nullptr ? uri : "";
  std::string target = frame != nullptr ? frame : "";
  std::string post_data;
  std::string headers;
  int flags = 0;
  bool cancel = false;
  TNavigationStarter starter = NavigationStarterOf(action);
  // The load a call of Navigate started carries that call's arguments. Its
  // address tells it from a page's navigation that the engine asks about
  // first, which must not pass for the bar's own.
  if (view == view_ && issued_ && issued_->uri == url &&
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_OTHER) {
    starter = TNavigationStarter::BarLoad();
    flags = issued_->flags;
    target = issued_->target;
    post_data = issued_->post_data;
    headers = issued_->headers;
    issued_.reset();
  }
  // A posted form's body, the handler's to hand on (a load that Navigate
  // posted is shown with its body anew).
  std::string body_token;
  const char* method = webkit_uri_request_get_http_method(request);
  if (method != nullptr && g_ascii_strcasecmp(method, "POST") == 0) {
    body_token = bodies_.Hold(request);
    post_data = body_token;
  }

  // The handler may run nested loops; the decision must outlive them.
  const auto held = GObjectPtr<WebKitPolicyDecision>::Ref(decision);
  ++deciding_;
  try {
    browser_.RaiseBeforeNavigate2(view, url, flags, target, post_data, headers, cancel, starter);
  } catch (...) {
    // The decision below is applied as far as the handler got.
  }
  if (cancel) {
    webkit_policy_decision_ignore(decision);
  } else {
    if (view == view_ && (flags & navNoHistory) != 0 && uri != nullptr) history_.LeaveNoHistory(uri);
    webkit_policy_decision_use(decision);
  }
  --deciding_;
  LoadDeferred();
  if (!body_token.empty()) bodies_.Release(body_token);
  return cancel;
}

bool PaneNavigation::DecideAddress(WebKitWebView* opener, const std::string& address,
                                   const TNavigationStarter& starter) {
  std::string url = address;
  std::string target;
  std::string post_data;
  std::string headers;
  int flags = 0;
  bool cancel = false;
  try {
    browser_.RaiseBeforeNavigate2(opener, url, flags, target, post_data, headers, cancel, starter);
  } catch (...) {
    // Decided as far as the handler got.
  }
  return cancel;
}

}  // namespace divozar::desktop
