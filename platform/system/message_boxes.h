#pragma once
// Modal message boxes with one OK button.
#include <string>

namespace divozar {

enum class TMsgDlgType { mtError, mtInformation };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box modally and returns when the user has closed it, or when the
  // application quits. The box runs a nested loop, so timers and browser events
  // keep running meanwhile.
  virtual void ShowModalBox(const std::string& caption, const std::string& text, TMsgDlgType type) = 0;
};

}  // namespace divozar
