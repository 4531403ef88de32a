#pragma once
// Modal message boxes with one OK button.
#include <string>

#include "platform/system/shell.h"

namespace divozar {

enum class TMsgDlgType { mtError, mtInformation };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box modally and returns when the user has closed it, or when the
  // application quits. The box runs a nested loop, so timers and browser events
  // keep running meanwhile. It belongs to the window `owner` (0 for none) as
  // its dialog: it stays above it, and a click on that window raises the box.
  virtual void ShowModalBox(THandle owner, const std::string& caption, const std::string& text, TMsgDlgType type) = 0;
};

}  // namespace divozar
