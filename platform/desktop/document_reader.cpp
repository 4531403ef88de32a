#include "platform/desktop/document_reader.h"

#include "platform/desktop/browser_document.h"
#include "platform/desktop/glib_event_loop.h"

namespace divozar::desktop {

namespace {

struct PendingRead {
  std::weak_ptr<DocumentReader*> reader;
  std::uint64_t generation;
};

}  // namespace

DocumentReader::DocumentReader(TWebBrowser& browser, WebKitWebView* view, WebKitUserContentManager* content)
    : browser_(browser),
      view_(view),
      content_(content),
      reads_(GObjectPtr<GCancellable>::Adopt(g_cancellable_new())),
      self_(std::make_shared<DocumentReader*>(this)) {
  WebKitUserScript* frame_script =
      webkit_user_script_new_for_world(kFrameLoadedScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, kScriptWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, frame_script);
  webkit_user_script_unref(frame_script);
  const std::string signal = std::string("script-message-received::") + kFrameLoadedMessage;
  g_signal_connect(content_, signal.c_str(), G_CALLBACK(OnFrameLoaded), this);
  webkit_user_content_manager_register_script_message_handler_in_world(content_, kFrameLoadedMessage, kScriptWorld);

  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
}

DocumentReader::~DocumentReader() {
  self_.reset();
  g_cancellable_cancel(reads_.get());
  g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  g_signal_handlers_disconnect_matched(content_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  webkit_user_content_manager_unregister_script_message_handler_in_world(content_, kFrameLoadedMessage, kScriptWorld);
}

gboolean DocumentReader::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                        gpointer self) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  // The response's type tells what the document is when no script can read it.
  auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
  if (webkit_response_policy_decision_is_main_frame_main_resource(response)) {
    const char* mime = webkit_uri_response_get_mime_type(webkit_response_policy_decision_get_response(response));
    static_cast<DocumentReader*>(self)->main_mime_type_ = mime != nullptr ? mime : "";
  }
  return FALSE;  // the engine decides whether it can show the response
}

void DocumentReader::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* reader = static_cast<DocumentReader*>(self);
  if (event == WEBKIT_LOAD_STARTED) {
    ++reader->generation_;
    reader->main_mime_type_.clear();
  } else if (event == WEBKIT_LOAD_FINISHED && reader->failed_generation_ != reader->generation_) {
    reader->Read();
  }
}

gboolean DocumentReader::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer self) {
  auto* reader = static_cast<DocumentReader*>(self);
  // A load that failed completes no document, and the pane keeps what it
  // showed instead of the engine's error page.
  reader->failed_generation_ = reader->generation_;
  return TRUE;
}

void DocumentReader::OnFrameLoaded(WebKitUserContentManager*, gpointer, gpointer self) {
  static_cast<DocumentReader*>(self)->Read();
}

void DocumentReader::Read() {
  auto* pending = new PendingRead{self_, generation_};
  webkit_web_view_evaluate_javascript(view_, kReadDocumentScript, -1, kScriptWorld, nullptr, reads_.get(),
                                      OnDocumentRead, pending);
}

void DocumentReader::OnDocumentRead(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingRead> pending(static_cast<PendingRead*>(data));
  GError* error = nullptr;
  const auto value =
      GObjectPtr<JSCValue>::Adopt(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error));
  const auto alive = pending->reader.lock();
  const bool cancelled = error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (error != nullptr) g_error_free(error);
  if (!alive || cancelled || (*alive)->generation_ != pending->generation) return;
  DocumentReader* reader = *alive;
  reader->document_ = value ? SnapshotFromScript(value.get()) : SnapshotFromMimeType(reader->main_mime_type_);
  const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view));
  std::string url = uri != nullptr ? uri : "";
  RunShielded("DocumentComplete", [&] { reader->browser_.RaiseDocumentComplete(view, url); });
}

}  // namespace divozar::desktop
