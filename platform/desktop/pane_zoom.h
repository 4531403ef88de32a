#pragma once
// Keeps a pane's pages at the bar's scale when the desktop sets a font
// density of its own (Xft.dpi): the engine would otherwise enlarge every page
// by it, while the bar's own texts keep their pixel sizes.
#include <webkit2/webkit2.h>

namespace divozar::desktop {

// Sets the view's zoom level for the screen's resolution now and whenever it
// changes, for as long as the view lives.
void KeepPaneAtBarScale(WebKitWebView* view);

}  // namespace divozar::desktop
