#pragma once
// While a window takes no input, a pane of glass over the whole of it shows
// the plain arrow: the hand of its buttons and links would promise a click
// that the locked window does not take.
#include <gtk/gtk.h>

namespace divozar::desktop {

class ArrowCover {
 public:
  explicit ArrowCover(GtkWidget* toplevel) : toplevel_(toplevel) {}
  ~ArrowCover();
  ArrowCover(const ArrowCover&) = delete;
  ArrowCover& operator=(const ArrowCover&) = delete;

  void Cover(bool covered);

 private:
  GtkWidget* toplevel_;
  GdkWindow* cover_ = nullptr;  // input only, made at the first covering
};

}  // namespace divozar::desktop
