#include "platform/desktop/arrow_cover.h"

namespace divozar::desktop {

namespace {

// Children are cut at their parent's edges: as large as a window may be, so
// the cover spans the window whatever size docking gives it meanwhile.
constexpr int kLargestWindow = 32767;

}  // namespace

ArrowCover::~ArrowCover() {
  if (cover_ != nullptr) gdk_window_destroy(cover_);
}

void ArrowCover::Cover(bool covered) {
  GdkWindow* parent = gtk_widget_get_window(toplevel_);
  if (parent == nullptr) return;
  if (cover_ == nullptr) {
    if (!covered) return;
    GdkWindowAttr attributes{};
    attributes.wclass = GDK_INPUT_ONLY;
    attributes.window_type = GDK_WINDOW_CHILD;
    attributes.width = kLargestWindow;
    attributes.height = kLargestWindow;
    attributes.cursor = gdk_cursor_new_from_name(gdk_window_get_display(parent), "default");
    cover_ = gdk_window_new(parent, &attributes, attributes.cursor != nullptr ? GDK_WA_CURSOR : 0);
    if (attributes.cursor != nullptr) g_object_unref(attributes.cursor);
    // Its events go to the window, which is insensitive meanwhile.
    gdk_window_set_user_data(cover_, toplevel_);
  }
  if (covered) {
    gdk_window_show(cover_);
    gdk_window_raise(cover_);
  } else {
    gdk_window_hide(cover_);
  }
}

}  // namespace divozar::desktop
