#pragma once
// Modal message boxes as GTK message dialogs, run in a nested loop of our own
// event loop so that timers and browser events keep running.
#include "platform/system/event_loop.h"
#include "platform/system/message_boxes.h"

namespace divozar::desktop {

class GtkMessageBoxes : public MessageBoxes {
 public:
  explicit GtkMessageBoxes(EventLoop& loop) : loop_(loop) {}
  void ShowModalBox(THandle owner, const std::string& caption, const std::string& text, TMsgDlgType type) override;

 private:
  EventLoop& loop_;
};

}  // namespace divozar::desktop
