/*
 * Reading runs in two asynchronous steps on the view: a script fetches the loaded address, then,
 * only if the pane's DocumentReading accepts it, a function fetches the excerpt using the pane's
 * open and close strings. Each step carries a heap PendingRead with a weak handle to the reader
 * and the load generation it began in. Waiting drops a reply when the reader is gone, the call was
 * cancelled, or a newer main-frame load has started. Complete stores the snapshot and raises
 * DocumentComplete.
 */
#include "platform/desktop/document_reader.h"

#include "platform/desktop/browser_document.h"
#include "platform/desktop/glib_event_loop.h"

namespace divozar::desktop {

// Owned by whichever callback receives it; it is freed when that callback returns, unless it is
// released on to the next step.
struct DocumentReader::PendingRead {
  std::weak_ptr<DocumentReader*> reader;
  std::uint64_t generation;
  const void* pDisp;
  std::string url;
  std::string address;  // the top-level document's loaded address, once known
};

DocumentReader::DocumentReader(TWebBrowser& browser, WebKitWebView* view, WebKitUserContentManager* content)
    : browser_(browser),
      view_(view),
      content_(content),
      reads_(GObjectPtr<GCancellable>::Adopt(g_cancellable_new())),
      self_(std::make_shared<DocumentReader*>(this)) {
  // Injected at document start into every frame, in the reader's own script world; the content
  // manager keeps its own reference, so the local one is dropped at once.
  WebKitUserScript* start_script =
      webkit_user_script_new_for_world(kDocumentStartScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kScriptWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, start_script);
  webkit_user_script_unref(start_script);
  const std::string signal = std::string("script-message-received::") + kFrameLoadedMessage;
  g_signal_connect(content_, signal.c_str(), G_CALLBACK(OnFrameLoaded), this);
  webkit_user_content_manager_register_script_message_handler_in_world(content_, kFrameLoadedMessage, kScriptWorld);

  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
}

DocumentReader::~DocumentReader() {
  // Resetting self_ first expires every pending weak handle, so any reply arriving later finds no
  // reader; cancelling reads_ then stops the calls still running.
  self_.reset();
  g_cancellable_cancel(reads_.get());
  g_signal_handlers_disconnect_matched(view_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  g_signal_handlers_disconnect_matched(content_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  webkit_user_content_manager_unregister_script_message_handler_in_world(content_, kFrameLoadedMessage, kScriptWorld);
}

void DocumentReader::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* reader = static_cast<DocumentReader*>(self);
  // A main-frame load start bumps the generation, which makes every read begun before it stale. A
  // finish is skipped when OnLoadFailed marked the same generation; failed_generation_ starts at
  // UINT64_MAX, so no early load counts as failed.
  if (event == WEBKIT_LOAD_STARTED) {
    ++reader->generation_;
  } else if (event == WEBKIT_LOAD_FINISHED && reader->failed_generation_ != reader->generation_) {
    const char* uri = webkit_web_view_get_uri(view);
    reader->Read(nullptr, uri != nullptr ? uri : "");
  }
}

// Marks the current generation as failed, so the finish event that follows a failed load reads
// nothing.
gboolean DocumentReader::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer self) {
  auto* reader = static_cast<DocumentReader*>(self);
  // A load that failed completes no document, and the pane keeps what it
  // showed instead of the engine's error page.
  reader->failed_generation_ = reader->generation_;
  return TRUE;
}

void DocumentReader::OnFrameLoaded(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
  auto* reader = static_cast<DocumentReader*>(self);
  // A missing or non-string message body gives an empty address. The address of frame_token_
  // becomes pDisp, which sets frame completions apart from the page's own.
  const std::string frame_address = StringOf(webkit_javascript_result_get_js_value(result)).value_or("");
  reader->Read(&reader->frame_token_, frame_address);
}

void DocumentReader::Read(const void* pDisp, std::string url) {
  auto* pending = new PendingRead{self_, generation_, pDisp, std::move(url), {}};
  webkit_web_view_evaluate_javascript(view_, kLoadedAddressScript, -1, kScriptWorld, nullptr, reads_.get(),
                                      OnAddressRead, pending);
}

DocumentReader* DocumentReader::Waiting(const PendingRead& pending, GError* error) {
  // The error is freed in every case, so callers must test it before calling.
  const bool cancelled = error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  if (error != nullptr) g_error_free(error);
  const auto alive = pending.reader.lock();
  if (!alive || cancelled || (*alive)->generation_ != pending.generation) return nullptr;
  return *alive;
}

void DocumentReader::OnAddressRead(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingRead> pending(static_cast<PendingRead*>(data));
  GError* error = nullptr;
  const auto value =
      GObjectPtr<JSCValue>::Adopt(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error));
  // A document no script of ours can look at is not read at all.
  const bool failed = error != nullptr;
  DocumentReader* reader = Waiting(*pending, error);
  if (reader == nullptr || failed) return;
  pending->address = LoadedAddressFromScript(value.get());
  const TDocumentReading& reading = reader->browser_.DocumentReading;
  // An empty address, or one that DocumentReading rejects or has no test for, completes with a
  // snapshot of the address alone, and the excerpt is never asked for.
  if (pending->address.empty() || !reading.readable || !reading.readable(pending->address)) {
    reader->Complete(*pending, std::make_shared<DocumentSnapshot>(pending->address));
    return;
  }
  // The arguments go as an a{sv} dictionary, which reaches kExcerptFunction as the named values
  // loaded, open and close.
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "loaded", "s", pending->address.c_str());
  g_variant_dict_insert(&arguments, "open", "s", reading.open.c_str());
  g_variant_dict_insert(&arguments, "close", "s", reading.close.c_str());
  // Ownership of pending passes to OnExcerptRead; the shared reads_ lets the destructor cancel
  // this step too.
  webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view), kExcerptFunction, -1,
                                                 g_variant_dict_end(&arguments), kScriptWorld, nullptr,
                                                 reader->reads_.get(), OnExcerptRead, pending.release());
}

void DocumentReader::OnExcerptRead(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingRead> pending(static_cast<PendingRead*>(data));
  GError* error = nullptr;
  const auto value = GObjectPtr<JSCValue>::Adopt(
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error));
  const bool failed = error != nullptr;
  DocumentReader* reader = Waiting(*pending, error);
  if (reader == nullptr || failed) return;
  // Another document by now (the pane moved on between the two questions):
  // what it holds was judged by no one, so nothing of it is taken.
  std::optional<std::shared_ptr<TWebDocument>> document = SnapshotFromExcerpt(pending->address, value.get());
  if (document) reader->Complete(*pending, std::move(*document));
}

void DocumentReader::Complete(const PendingRead& pending, std::shared_ptr<TWebDocument> document) {
  // document_ is replaced before the event is raised, so a handler that calls Document sees the
  // new snapshot.
  document_ = std::move(document);
  std::string url = pending.url;
  // RunShielded logs exceptions from the handler instead of letting them escape into the GLib
  // callback.
  RunShielded("DocumentComplete", [&] {
    const void* pDisp = pending.pDisp != nullptr ? pending.pDisp : static_cast<const void*>(browser_.Application());
    browser_.RaiseDocumentComplete(pDisp, url);
  });
}

}  // namespace divozar::desktop
