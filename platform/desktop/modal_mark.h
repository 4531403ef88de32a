#pragma once
// A form shown modally as assistive technology and the window manager see it.
#include <gtk/gtk.h>

namespace divozar::desktop {

// Marks `window` as a modal dialog (role dialog, state modal) or takes the
// modal state away. The toolkit's own grab of modal windows is left out: the
// form locks the application's other windows itself, and the tray icon must
// stay usable meanwhile.
void MarkModal(GtkWindow* window, bool modal);

}  // namespace divozar::desktop
