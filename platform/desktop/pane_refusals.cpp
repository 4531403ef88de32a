#include "platform/desktop/pane_refusals.h"

namespace divozar::desktop {

namespace {

// Handled: the engine shows no menu of its own.
gboolean RefuseContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
  return TRUE;
}

// Handled: the engine opens no print dialog, and the page's script goes on.
gboolean RefusePrinting(WebKitWebView*, WebKitPrintOperation*, gpointer) { return TRUE; }

}  // namespace

void RefuseMenusAndPrinting(WebKitWebView* view) {
  g_signal_connect(view, "context-menu", G_CALLBACK(RefuseContextMenu), nullptr);
  g_signal_connect(view, "print", G_CALLBACK(RefusePrinting), nullptr);
}

}  // namespace divozar::desktop
