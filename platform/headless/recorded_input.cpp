/*
 * Simulates a one-slot mouse filter. SetMouseHook installs a single procedure and returns a
 * nonzero handle, and UnhookMouseHook removes it only when given that same handle. Send runs each
 * event through the procedure, if there is one, and logs whether the event passed.
 */
#include "platform/headless/recorded_input.h"

#include "platform/components/browser.h"

namespace divozar::headless {

namespace {

const char* ButtonName(TMouseButton button) {
  switch (button) {
    case TMouseButton::Left:
      return "left";
    case TMouseButton::Middle:
      return "middle";
    case TMouseButton::Right:
      return "right";
    case TMouseButton::Other:
      break;
  }
  return "other";
}

const char* ActionName(TMouseAction action) {
  switch (action) {
    case TMouseAction::Press:
      return "press";
    case TMouseAction::Release:
      return "release";
    case TMouseAction::DoubleClick:
      break;
  }
  return "doubleclick";
}

}  // namespace

HHOOK RecordedInput::SetMouseHook(TMouseHookProc proc) {
  // Like the desktop's, the filter has one place.
  if (!available_ || installed_ != 0 || !proc) {
    record_.Add("mousehook refused");
    return 0;
  }
  proc_ = std::move(proc);
  // Handles count up from 1, so a reinstalled filter gets a new handle and a stale handle no
  // longer unhooks it.
  installed_ = next_++;
  record_.Add("mousehook set");
  return installed_;
}

void RecordedInput::UnhookMouseHook(HHOOK hook) {
  if (hook == 0 || hook != installed_) {
    record_.Add("mousehook unhook of no installed hook");
    return;
  }
  proc_ = nullptr;
  installed_ = 0;
  record_.Add("mousehook unhook");
}

bool RecordedInput::Send(const TControl& target, TMouseButton button, TMouseAction action) {
  const bool pane = dynamic_cast<const TWebBrowser*>(&target) != nullptr;
  const TMouseHookEvent event{button, action, pane ? TWindowKind::PaneDocument : TWindowKind::Other};
  // With no filter installed, every event passes.
  const bool passed = !proc_ || proc_(event) == THookResult::PassOn;
  record_.Add("mouse " + target.Name() + " " + ButtonName(button) + " " + ActionName(action) +
              (passed ? " passed" : " discarded"));
  return passed;
}

}  // namespace divozar::headless
