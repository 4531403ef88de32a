/*
 * Drawing areas for labels carry an optional click function as object data under kClickKey, and
 * their own accessible type reads it. While a function is set, the accessible offers one action,
 * "click", and the role is link; otherwise it has no action and the role is label. A requested
 * action is answered at once but run from an idle callback that holds a reference on the widget,
 * and the callback runs whatever function is set at that moment.
 */
#include "platform/desktop/label_area.h"

#include <gtk/gtk-a11y.h>

#include <utility>

#include "platform/desktop/glib_event_loop.h"

namespace divozar::desktop {

namespace {

using Click = std::function<void()>;
constexpr const char* kClickKey = "divozar-label-click";

const Click* ClickOf(gpointer widget) {
  return static_cast<const Click*>(g_object_get_data(G_OBJECT(widget), kClickKey));
}

// --- the accessible object ------------------------------------------------------

struct LabelAreaAccessible {
  GtkWidgetAccessible parent;
};
struct LabelAreaAccessibleClass {
  GtkWidgetAccessibleClass parent_class;
};

void label_area_accessible_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(LabelAreaAccessible, label_area_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, label_area_accessible_action_init))

void label_area_accessible_class_init(LabelAreaAccessibleClass*) {}
void label_area_accessible_init(LabelAreaAccessible*) {}

GtkWidget* WidgetOf(AtkAction* action) { return gtk_accessible_get_widget(GTK_ACCESSIBLE(action)); }

gint ActionCount(AtkAction* action) {
  GtkWidget* widget = WidgetOf(action);
  // Zero when the widget is gone or no click is set, so ActionName then refuses index 0 as well.
  return widget != nullptr && ClickOf(widget) != nullptr ? 1 : 0;
}

const gchar* ActionName(AtkAction* action, gint index) {
  return index == 0 && ActionCount(action) == 1 ? "click" : nullptr;
}

gboolean RunClick(gpointer widget) {
  if (const Click* click = ClickOf(widget)) {
    // Replacing or clearing the stored data deletes the stored Click through its destroy function,
    // so a handler that clears it would otherwise destroy the function while it runs.
    const Click run = *click;  // the click may take the area's click away
    RunShielded("link", run);
  }
  return G_SOURCE_REMOVE;
}

// Only a label on screen in a window that takes input is clicked. The click
// runs later, so that a handler that opens a modal window does not keep the
// screen reader waiting for its answer.
gboolean DoAction(AtkAction* action, gint index) {
  GtkWidget* widget = WidgetOf(action);
  if (index != 0 || widget == nullptr || ClickOf(widget) == nullptr || !gtk_widget_get_mapped(widget) ||
      !gtk_widget_is_sensitive(widget))
    return FALSE;
  // The reference keeps the widget alive until RunClick has run, and g_object_unref drops it
  // afterwards. A click cleared meanwhile makes RunClick do nothing.
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, RunClick, g_object_ref(widget), g_object_unref);
  return TRUE;
}

void label_area_accessible_action_init(AtkActionIface* iface) {
  iface->do_action = DoAction;
  iface->get_n_actions = ActionCount;
  iface->get_name = ActionName;
}

// --- the widget -------------------------------------------------------------------

struct LabelArea {
  GtkDrawingArea parent;
};
struct LabelAreaClass {
  GtkDrawingAreaClass parent_class;
};

G_DEFINE_TYPE(LabelArea, label_area, GTK_TYPE_DRAWING_AREA)

void label_area_class_init(LabelAreaClass* area_class) {
  // Every label area gets the accessible type above, whose action reads the click stored on the
  // widget.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(area_class), label_area_accessible_get_type());
}
void label_area_init(LabelArea*) {}

}  // namespace

GtkWidget* NewLabelArea() {
  GtkWidget* area = GTK_WIDGET(g_object_new(label_area_get_type(), nullptr));
  atk_object_set_role(gtk_widget_get_accessible(area), ATK_ROLE_LABEL);
  return area;
}

void SetLabelAreaClick(GtkWidget* area, std::function<void()> click) {
  const bool link = static_cast<bool>(click);
  if (link) {
    // Setting data under the same key runs the old destroy function, so a previous Click is
    // deleted here, and clearing to null below deletes it too.
    g_object_set_data_full(G_OBJECT(area), kClickKey, new Click(std::move(click)),
                           [](gpointer data) { delete static_cast<Click*>(data); });
  } else {
    g_object_set_data(G_OBJECT(area), kClickKey, nullptr);
  }
  atk_object_set_role(gtk_widget_get_accessible(area), link ? ATK_ROLE_LINK : ATK_ROLE_LABEL);
}

}  // namespace divozar::desktop
