#pragma once
// What the browser panes share: one web context with the user's persistent
// cookies and no cache, one set of settings, and one web process.
#include <webkit2/webkit2.h>

#include "platform/desktop/gobject_ptr.h"
#include "platform/desktop/post_bodies.h"
#include "platform/desktop/web_process_memory_watch.h"

namespace divozar::desktop {

class BrowserEngine {
 public:
  BrowserEngine();
  ~BrowserEngine();
  BrowserEngine(const BrowserEngine&) = delete;
  BrowserEngine& operator=(const BrowserEngine&) = delete;

  // A new pane's view (floating reference) with its own content manager; it
  // runs in the web process of the first view made while that one lives.
  WebKitWebView* CreateView(WebKitUserContentManager* content);
  // The posted forms' bodies being decided, shared so that one pane's form
  // can be posted in another.
  PostBodies& Bodies() { return bodies_; }

 private:
  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitSettings> settings_;
  WebKitWebView* first_view_ = nullptr;  // weak
  WebProcessMemoryWatch memory_watch_;
  PostBodies bodies_;
};

}  // namespace divozar::desktop
