#include "platform/desktop/gtk_message_boxes.h"

#include <gtk/gtk.h>

namespace divozar::desktop {

namespace {

void OnResponse(GtkDialog*, gint, gpointer closed) { *static_cast<bool*>(closed) = true; }

// GTK 3 message dialogs no longer draw their type's icon; put it beside the
// text, where they used to.
void AddIcon(GtkWidget* dialog, TMsgDlgType type) {
  GtkWidget* text_area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GtkWidget* row = gtk_widget_get_parent(text_area);
  if (!GTK_IS_BOX(row)) return;
  const char* icon = type == TMsgDlgType::mtError ? "dialog-error" : "dialog-information";
  GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG);
  gtk_widget_set_valign(image, GTK_ALIGN_START);
  gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(row), image, 0);
  gtk_widget_show(image);
}

}  // namespace

void GtkMessageBoxes::ShowModalBox(const std::string& caption, const std::string& text, TMsgDlgType type) {
  if (loop_.QuitRequested()) return;
  const GtkMessageType icon = type == TMsgDlgType::mtError ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO;
  // The text goes in as an argument, never as a format or as markup.
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, icon, GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
  AddIcon(dialog, type);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  // The bar stays above other windows; its boxes must not end up below it.
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);

  bool closed = false;
  const gulong handler = g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), &closed);
  gtk_widget_show(dialog);
  loop_.RunUntil([&closed] { return closed; });
  g_signal_handler_disconnect(dialog, handler);
  gtk_widget_destroy(dialog);
}

}  // namespace divozar::desktop
