/*
 * Finds the control under a point of a form and turns each change of that control into leave and
 * enter steps. ControlAtPoint first walks down through windowed children, shifting the point into
 * each one's coordinates, then picks a windowless child of the innermost window.
 * PointerTracker::Found compares that result with the control it remembered.
 */
#include "platform/components/pointer_tracking.h"

#include <optional>

namespace divozar {

namespace {

// A control takes the pointer where it shows: a label whose size follows its
// text only over that text, as far as the hand cursor shows.
bool Contains(const TControl& control, TPoint point) {
  // The bounds are in the parent's coordinates. A peer that reports where it shows the control
  // replaces them, so a label is hit only over its text.
  TRect shown{control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height()};
  if (control.Peer() != nullptr) {
    if (const std::optional<TRect> peer_rect = control.Peer()->ShownRect()) shown = *peer_rect;
  }
  return point.x >= shown.left && point.y >= shown.top && point.x < shown.right && point.y < shown.bottom;
}

}  // namespace

TControl* ControlAtPoint(TControl& form, TPoint client) {
  if (!form.Visible() || client.x < 0 || client.y < 0 || client.x >= form.Width() || client.y >= form.Height())
    return nullptr;
  TControl* window = &form;
  TPoint point = client;  // relative to `window`
  for (;;) {
    // Later children lie over earlier ones.
    TControl* inner = nullptr;
    const auto& children = window->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      TControl* child = *it;
      if (child->Visible() && child->HasOwnWindow() && Contains(*child, point)) {
        inner = child;
        break;
      }
    }
    if (inner == nullptr) break;
    // Left and Top are relative to the parent, so subtracting them keeps the point relative to the
    // new window: (50, 40) in a child at (10, 20) becomes (40, 20).
    point = {point.x - inner->Left(), point.y - inner->Top()};
    window = inner;
  }
  const auto& children = window->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TControl* child = *it;
    if (child->Visible() && !child->HasOwnWindow() && Contains(*child, point)) return child;
  }
  return window;
}

std::vector<TrackingStep> PointerTracker::Found(TControl* control) {
  std::vector<TrackingStep> steps;
  // The same control twice gives no steps, so repeated idle calls send nothing.
  if (control == remembered_) return steps;
  TControl* old = remembered_;
  remembered_ = control;
  // The remembered control changes even when the capture holds back its leave, so releasing the
  // capture later does not replay it.
  if (old != nullptr && (capture_ == nullptr || capture_ == old)) steps.push_back({TrackingStep::Leave, old});
  if (control != nullptr && (capture_ == nullptr || capture_ == control))
    steps.push_back({TrackingStep::Enter, control});
  return steps;
}

}  // namespace divozar
