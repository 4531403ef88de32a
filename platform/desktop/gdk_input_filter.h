#pragma once
// The mouse filter on the desktop: GDK's event handler, which sees every
// event of the program before GTK hands it to a widget. Events the filter
// keeps back reach no widget and no page.
#include <gdk/gdk.h>

#include "platform/system/input_filter.h"

namespace divozar::desktop {

class GdkInputFilter : public InputFilter {
 public:
  GdkInputFilter() = default;
  ~GdkInputFilter() override;
  GdkInputFilter(const GdkInputFilter&) = delete;
  GdkInputFilter& operator=(const GdkInputFilter&) = delete;

  // GDK has one event handler, so one filter at a time.
  HHOOK SetMouseHook(TMouseHookProc proc) override;
  void UnhookMouseHook(HHOOK hook) override;

 private:
  static void OnEvent(GdkEvent* event, gpointer self);
  static void PassToGtk(GdkEvent* event, gpointer);

  TMouseHookProc proc_;
  HHOOK installed_ = 0;
  HHOOK next_ = 1;
};

}  // namespace divozar::desktop
