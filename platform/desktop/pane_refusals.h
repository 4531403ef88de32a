#pragma once
// What a pane never does, whoever asks: it opens no context menu (a right
// double click, the menu key) and no print dialog (a page's window.print()).
// The bar offers neither, and both would open windows the rules never see.
#include <webkit2/webkit2.h>

namespace divozar::desktop {

// For the view's whole life; the view may be a pane's or a hosted window's.
void RefuseMenusAndPrinting(WebKitWebView* view);

}  // namespace divozar::desktop
