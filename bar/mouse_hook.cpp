/*
 * Drops right-button presses and releases aimed at a pane's document and passes every other mouse
 * event on unchanged.
 */
#include "bar/mouse_hook.h"

namespace divozar {

THookResult MouseHookProc(const TMouseHookEvent& event) {
  const bool press_or_release = event.action == TMouseAction::Press || event.action == TMouseAction::Release;
  if (event.button == TMouseButton::Right && press_or_release && event.target == TWindowKind::PaneDocument)
    return THookResult::Discard;
  return THookResult::PassOn;
}

}  // namespace divozar
