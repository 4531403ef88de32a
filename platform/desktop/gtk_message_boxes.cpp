#include "platform/desktop/gtk_message_boxes.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/desktop/owned_windows.h"
#include "platform/desktop/widget_peer.h"
#include "platform/desktop_helpers/shown_text.h"
#include "platform/desktop_helpers/title_width.h"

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
  GtkWidget* image = gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DND);
  gtk_image_set_pixel_size(GTK_IMAGE(image), 32);
  gtk_widget_set_valign(image, GTK_ALIGN_START);
  gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(row), image, 0);
  gtk_widget_show(image);
}

// A box as the system draws one: icon and text close together, the box as
// wide as its text (GTK keeps 30 px of room on each side), the text from the
// left, and one button of the usual size in the middle under it rather than
// a bar across the whole box.
void MakeCompact(GtkWidget* dialog) {
  GtkWidget* text_area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GtkWidget* row = gtk_widget_get_parent(text_area);
  if (GTK_IS_BOX(row)) {
    gtk_widget_set_margin_start(row, 12);
    gtk_widget_set_margin_end(row, 12);
    gtk_box_set_spacing(GTK_BOX(row), 12);
  }
  gtk_box_set_spacing(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), 12);
  GList* texts = gtk_container_get_children(GTK_CONTAINER(text_area));
  for (GList* item = texts; item != nullptr; item = item->next) {
    if (!GTK_IS_LABEL(item->data)) continue;
    gtk_widget_set_halign(GTK_WIDGET(item->data), GTK_ALIGN_START);
    gtk_label_set_xalign(GTK_LABEL(item->data), 0);
  }
  g_list_free(texts);
  GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  if (ok == nullptr) return;
  // The theme's padding would make it larger than a box's button.
  AddWidgetStyle(ok, "button { min-height: 0; min-width: 0; padding: 0; }");
  gtk_widget_set_size_request(ok, 75, 23);
  gtk_widget_set_margin_bottom(ok, 10);
  GtkWidget* buttons = gtk_widget_get_parent(ok);
  if (GTK_IS_BUTTON_BOX(buttons)) gtk_button_box_set_layout(GTK_BUTTON_BOX(buttons), GTK_BUTTONBOX_CENTER);
}

// The window manager offers no minimising or maximising: the box is moved
// or closed, nothing else.
void OfferMoveAndCloseOnly(GtkWidget* dialog) {
  gtk_widget_realize(dialog);
  GdkWindow* window = gtk_widget_get_window(dialog);
  if (window == nullptr) return;
  gdk_window_set_decorations(window, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
  gdk_window_set_functions(window, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
}

// The window manager cuts a caption that its title bar has no room for: the
// box is at least as wide as its caption needs there; a wider text keeps it
// wider.
void FitCaption(GtkWidget* dialog, const std::string& caption) {
  PangoLayout* layout = gtk_widget_create_pango_layout(dialog, caption.c_str());
  PangoFontDescription* font = pango_font_description_from_string("Sans Bold");
  pango_font_description_set_absolute_size(font, kTitleFontPixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  int caption_width = 0;
  pango_layout_get_pixel_size(layout, &caption_width, nullptr);
  pango_font_description_free(font);
  g_object_unref(layout);
  gtk_widget_set_size_request(dialog, ClientWidthForCaption(caption_width), -1);
}

// Text taller than the box may grow scrolls inside it, so the box and its
// button stay on the screen.
void ScrollLongText(GtkWidget* dialog) {
  GtkWidget* text_area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GtkWidget* row = gtk_widget_get_parent(text_area);
  if (!GTK_IS_BOX(row)) return;
  int max_height = 400;
  if (GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default())) {
    GdkRectangle work_area;
    gdk_monitor_get_workarea(monitor, &work_area);
    max_height = std::max(100, work_area.height * 2 / 3);
  }
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(scroller);
  gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_propagate_natural_width(scrolled, TRUE);
  gtk_scrolled_window_set_propagate_natural_height(scrolled, TRUE);
  gtk_scrolled_window_set_max_content_height(scrolled, max_height);
  g_object_ref(text_area);
  gtk_container_remove(GTK_CONTAINER(row), text_area);
  gtk_container_add(GTK_CONTAINER(scroller), text_area);
  g_object_unref(text_area);
  gtk_box_pack_start(GTK_BOX(row), scroller, TRUE, TRUE, 0);
  gtk_widget_show(scroller);
}

}  // namespace

void GtkMessageBoxes::ShowModalBox(THandle owner, const std::string& caption, const std::string& text,
                                   TMsgDlgType type) {
  if (loop_.QuitRequested()) return;
  const GtkMessageType icon = type == TMsgDlgType::mtError ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO;
  // The text goes in as an argument, never as a format or as markup, and no
  // longer than a box can show. A message dialog is a dialog of its parent.
  GtkWidget* dialog = gtk_message_dialog_new(WindowOfHandle(owner), GTK_DIALOG_MODAL, icon, GTK_BUTTONS_OK, "%s",
                                             Utf8Head(text, kBoxShownBytes).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), caption.c_str());
  FitCaption(dialog, caption);
  AddIcon(dialog, type);
  MakeCompact(dialog);
  ScrollLongText(dialog);
  // The scrolled text would take the focus first: keep it on the button.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  if (GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK))
    gtk_widget_grab_focus(ok);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  // The bar stays above other windows; its boxes must not end up below it.
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  OfferMoveAndCloseOnly(dialog);

  bool closed = false;
  const gulong handler = g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), &closed);
  gtk_widget_show(dialog);
  loop_.RunUntil([&closed] { return closed; });
  g_signal_handler_disconnect(dialog, handler);
  gtk_widget_destroy(dialog);
}

}  // namespace divozar::desktop
