#pragma once
// Which control the pointer is over, and the enter and leave notifications
// that follow from it. Pure: the application feeds it the control found at
// each idle moment and the button's capture, and sends what it returns.
#include <vector>

#include "platform/components/controls.h"
#include "platform/system/geometry.h"

namespace divozar {

// The control under `client` (a point of the form's client area): the
// innermost visible control with a window of its own that contains it, then
// in there the topmost visible control without a window whose shown
// rectangle (its bounds, or where its peer shows it) contains it, else that
// windowed control itself. Disabled ones count. Nothing when the point lies
// outside the form.
TControl* ControlAtPoint(TControl& form, TPoint client);

struct TrackingStep {
  enum Kind { Leave, Enter };
  Kind kind;
  TControl* control;
  bool operator==(const TrackingStep&) const = default;
};

class PointerTracker {
 public:
  // The control found now (nothing: the pointer is over no control of ours).
  // Returns the notifications to send, a leave of the old one before an enter
  // of the new one. While a control holds the capture, only it is told.
  std::vector<TrackingStep> Found(TControl* control);

  // A button pressed on `control` / released anywhere.
  void Capture(TControl* control) { capture_ = control; }
  void ReleaseCapture() { capture_ = nullptr; }
  TControl* Captured() const { return capture_; }
  TControl* Remembered() const { return remembered_; }

  // Forgets the controls for which `gone` holds (they are about to be freed).
  template <class Predicate>
  void Forget(Predicate gone) {
    if (remembered_ != nullptr && gone(remembered_)) remembered_ = nullptr;
    if (capture_ != nullptr && gone(capture_)) capture_ = nullptr;
  }

 private:
  TControl* remembered_ = nullptr;
  TControl* capture_ = nullptr;
};

}  // namespace divozar
