#include "platform/desktop/browser_peer.h"

#include "platform/desktop/glib_event_loop.h"
#include "platform/desktop/pane_refusals.h"

namespace divozar::desktop {

WebViewPeer::WebViewPeer(TWebBrowser& browser, BrowserEngine& engine)
    : browser_(browser),
      content_(GObjectPtr<WebKitUserContentManager>::Adopt(webkit_user_content_manager_new())),
      view_(GTK_WIDGET(engine.CreateView(content_.get()))),
      hang_watch_(View()),
      reader_(browser, View(), content_.get()),
      navigation_(browser, View(), engine.Bodies()),
      hosted_(navigation_),
      new_windows_(browser, View()),
      recovery_(
          View(),
          [this] {
            reader_.DropPendingReads();
            hosted_.Release();
          },
          [this] {
            // Not the last address again: its reply may be spent. The bar
            // asks the service afresh, each pane by its own road.
            RunShielded("PageLost", [this] { browser_.RaisePageLost(); });
          }) {
  RefuseMenusAndPrinting(View());
  PlaceInParent(browser_, view_.get());
}

void WebViewPeer::Navigate(const std::string& url, int flags, const std::optional<std::string>& target_frame,
                           const std::optional<std::string>& post_data, const std::optional<std::string>& headers) {
  navigation_.Navigate(url, flags, target_frame, post_data, headers);
  // A pane that lost its process gets a new one here, which may begin
  // unresponsive; the engine tells only of changes.
  hang_watch_.Check();
}

void WebViewPeer::Sync() { SyncPlacement(browser_, view_.get(), browser_.Width()); }

}  // namespace divozar::desktop
