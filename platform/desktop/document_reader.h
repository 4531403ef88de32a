#pragma once
// Reads a pane's top-level document whenever the page, or one of its frames,
// has completed, and then raises DocumentComplete. Of the document only its
// loaded address leaves the engine, and of one the pane may read (the pane's
// DocumentReading) the excerpt of its body's markup.
#include <webkit2/webkit2.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/components/browser.h"
#include "platform/desktop/gobject_ptr.h"

namespace divozar::desktop {

class DocumentReader {
 public:
  DocumentReader(TWebBrowser& browser, WebKitWebView* view, WebKitUserContentManager* content);
  ~DocumentReader();
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  // The document as it was read when it last completed, or none.
  std::shared_ptr<TWebDocument> Document() const { return document_; }
  // Replies still on their way are dropped: the process that gives them died.
  void DropPendingReads() { ++generation_; }

 private:
  struct PendingRead;

  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
  static void OnFrameLoaded(WebKitUserContentManager* content, WebKitJavascriptResult* result, gpointer self);
  static void OnAddressRead(GObject* view, GAsyncResult* result, gpointer pending);
  static void OnExcerptRead(GObject* view, GAsyncResult* result, gpointer pending);
  // Reads the top-level document afresh, then raises DocumentComplete with
  // `pDisp` and `url`; a null `pDisp` stands for the page itself.
  void Read(const void* pDisp, std::string url);
  // The reader of a reply when it is still waited for, else nullptr.
  static DocumentReader* Waiting(const PendingRead& pending, GError* error);
  void Complete(const PendingRead& pending, std::shared_ptr<TWebDocument> document);

  TWebBrowser& browser_;
  WebKitWebView* view_;                // owned by the pane
  WebKitUserContentManager* content_;  // owned by the pane
  GObjectPtr<GCancellable> reads_;
  // Lets asynchronous replies find out whether the reader still exists.
  std::shared_ptr<DocumentReader*> self_;
  std::uint64_t generation_ = 0;  // counts the main frame's loads
  std::uint64_t failed_generation_ = UINT64_MAX;
  std::shared_ptr<TWebDocument> document_;
  // DocumentComplete's pDisp for a frame; the page's is the pane's own object.
  const char frame_token_ = 0;
};

}  // namespace divozar::desktop
