/*
 * Marks a window modal for assistive technology and the window manager while removing the grab GTK
 * takes for modal windows. The show handler is connected once per window, remembered by object
 * data.
 */
#include "platform/desktop/modal_mark.h"

namespace divozar::desktop {

namespace {

constexpr char kGrabDropped[] = "divozar-grab-dropped";

// Runs after the window's own showing, which grabs for a modal window.
void DropGrab(GtkWidget* window, gpointer) {
  if (gtk_window_get_modal(GTK_WINDOW(window))) gtk_grab_remove(window);
}

}  // namespace

void MarkModal(GtkWindow* window, bool modal) {
  if (modal) {
    if (AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(window)))
      atk_object_set_role(accessible, ATK_ROLE_DIALOG);
    if (g_object_get_data(G_OBJECT(window), kGrabDropped) == nullptr) {
      g_object_set_data(G_OBJECT(window), kGrabDropped, GINT_TO_POINTER(1));
      g_signal_connect_after(window, "show", G_CALLBACK(DropGrab), nullptr);
    }
  }
  gtk_window_set_modal(window, modal);
  // The grab is also dropped now, for a window that is already showing.
  DropGrab(GTK_WIDGET(window), nullptr);
}

}  // namespace divozar::desktop
