#pragma once
// The widget a label is drawn on: a drawing area that tells assistive
// technologies what it is. It reads as a label, or, while it has a click to
// run, as a link with one action, "click", as a screen reader expects of text
// that opens something.
#include <gtk/gtk.h>

#include <functional>

namespace divozar::desktop {

GtkWidget* NewLabelArea();

// What the area's "click" action runs, on the main loop after the request
// has been answered; an empty function makes the area a plain label again.
void SetLabelAreaClick(GtkWidget* area, std::function<void()> click);

}  // namespace divozar::desktop
