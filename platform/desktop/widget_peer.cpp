/*
 * Ties GTK widgets to controls. OwnedWidget sinks a new widget's floating reference and destroys
 * the widget with its owner. Placement puts or moves a widget in the parent peer's container at
 * the control's Left and Top. ResolveColor turns a colour integer into RGB fractions.
 */
#include "platform/desktop/widget_peer.h"

namespace divozar::desktop {

// g_object_ref_sink takes over a floating reference, or adds one to a widget already owned, so the
// unref in the destructor balances it either way.
OwnedWidget::OwnedWidget(GtkWidget* widget) : widget_(GTK_WIDGET(g_object_ref_sink(widget))) {}

OwnedWidget::~OwnedWidget() {
  gtk_widget_destroy(widget_);
  g_object_unref(widget_);
}

void AddWidgetStyle(GtkWidget* widget, const char* css) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context holds its own reference to the provider, so this one can go.
  g_object_unref(provider);
}

namespace {

GtkWidget* ParentContainer(const TControl& control) {
  if (control.Parent() == nullptr) return nullptr;
  auto* parent = dynamic_cast<WidgetPeer*>(control.Parent()->Peer());
  return parent != nullptr ? parent->ChildContainer() : nullptr;
}

constexpr TColor kBtnFaceRgb = 0xF0F0F0;
constexpr TColor kHotLightRgb = 0xCC6600;  // red 0x00, green 0x66, blue 0xCC

}  // namespace

void PlaceInParent(TControl& control, GtkWidget* widget) {
  GtkWidget* container = ParentContainer(control);
  if (container == nullptr || gtk_widget_get_parent(widget) != nullptr) return;
  gtk_layout_put(GTK_LAYOUT(container), widget, control.Left(), control.Top());
}

void SyncPlacement(TControl& control, GtkWidget* widget, int width) {
  SyncPlacement(control, widget, control.Left(), width, control.Height());
}

void SyncPlacement(TControl& control, GtkWidget* widget, int left, int width, int height) {
  GtkWidget* container = ParentContainer(control);
  if (container != nullptr && gtk_widget_get_parent(widget) == container)
    gtk_layout_move(GTK_LAYOUT(container), widget, left, control.Top());
  gtk_widget_set_size_request(widget, width, height);
  gtk_widget_set_visible(widget, control.Visible());
}

Rgb ResolveColor(TColor color, const TControl* control) {
  if (color == clParent) {
    for (const TControl* c = control != nullptr ? control->Parent() : nullptr; c != nullptr; c = c->Parent()) {
      // The nearest ancestor panel decides, and its colour may itself be clParent; with no panel
      // above, the button face colour is used.
      if (auto* panel = dynamic_cast<const TPanel*>(c)) return ResolveColor(panel->Color, panel);
    }
    color = clBtnFace;
  }
  if (color == clBtnFace) color = kBtnFaceRgb;
  if (color == clWindowText) color = 0x000000;
  if (color == clHotLight) color = kHotLightRgb;
  // The low byte is red: 0xCC6600 gives red 0x00, green 0x66 and blue 0xCC, that is 0, 0.4 and
  // 0.8.
  return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0};
}

}  // namespace divozar::desktop
