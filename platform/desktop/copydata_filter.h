#pragma once
// The inbound activity message: an X11 ClientMessage of type "WM_COPYDATA"
// to a form's window, handed to the form as WM_COPYDATA.
#include <gdk/gdk.h>

#include "platform/components/form.h"

namespace divozar::desktop {

class CopyDataFilter {
 public:
  // Listens on the form's realized window until destroyed.
  CopyDataFilter(TForm& form, GdkWindow* window);
  ~CopyDataFilter();
  CopyDataFilter(const CopyDataFilter&) = delete;
  CopyDataFilter& operator=(const CopyDataFilter&) = delete;

 private:
  static GdkFilterReturn Filter(GdkXEvent* xevent, GdkEvent* event, gpointer self);
  TForm& form_;
  GdkWindow* window_;
  unsigned long message_type_;
};

}  // namespace divozar::desktop
