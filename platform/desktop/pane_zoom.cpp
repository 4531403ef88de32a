#include "platform/desktop/pane_zoom.h"

#include "platform/desktop_helpers/page_zoom.h"

namespace divozar::desktop {

namespace {

// The engine takes its font resolution from the screen, which the toolkit
// sets from its Xft.dpi setting.
void ApplyResolution(GdkScreen* screen, WebKitWebView* view) {
  webkit_web_view_set_zoom_level(view, PaneZoomLevel(gdk_screen_get_resolution(screen)));
}

void ResolutionChanged(GdkScreen* screen, GParamSpec*, gpointer view) {
  ApplyResolution(screen, WEBKIT_WEB_VIEW(view));
}

}  // namespace

void KeepPaneAtBarScale(WebKitWebView* view) {
  GdkScreen* screen = gdk_screen_get_default();
  if (screen == nullptr) return;
  ApplyResolution(screen, view);
  // Tied to the view: the handler goes when the view does.
  g_signal_connect_object(screen, "notify::resolution", G_CALLBACK(ResolutionChanged), view, GConnectFlags(0));
}

}  // namespace divozar::desktop
