#include "platform/components/pointer_tracking.h"

namespace divozar {

namespace {

bool Contains(const TControl& control, TPoint point) {
  return point.x >= control.Left() && point.y >= control.Top() && point.x < control.Left() + control.Width() &&
         point.y < control.Top() + control.Height();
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
  if (control == remembered_) return steps;
  TControl* old = remembered_;
  remembered_ = control;
  if (old != nullptr && (capture_ == nullptr || capture_ == old)) steps.push_back({TrackingStep::Leave, old});
  if (control != nullptr && (capture_ == nullptr || capture_ == control))
    steps.push_back({TrackingStep::Enter, control});
  return steps;
}

}  // namespace divozar
