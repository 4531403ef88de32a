#pragma once
// Ends a pane's web process once it has stopped responding for a while, so
// that a page looping in script cannot stop the banners for good: the pane's
// recovery from a dead process then loads it again.
#include <webkit2/webkit2.h>

namespace divozar::desktop {

class HangWatch {
 public:
  // How long a web process may stay unresponsive before it is ended.
  static constexpr guint kPatienceSeconds = 10;

  explicit HangWatch(WebKitWebView* view);
  ~HangWatch();
  HangWatch(const HangWatch&) = delete;
  HangWatch& operator=(const HangWatch&) = delete;

  // Starts waiting when the process is unresponsive now; the engine tells
  // only of changes, and a process started anew may begin unresponsive.
  void Check();

 private:
  static void OnResponsiveChanged(GObject* view, GParamSpec*, gpointer self);
  static void OnTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer self);
  static gboolean OnPatienceOver(gpointer self);
  void Arm();
  void Disarm();

  WebKitWebView* view_;  // owned by the pane
  guint timer_ = 0;      // armed only while the process does not respond
};

}  // namespace divozar::desktop
