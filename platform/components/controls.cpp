/*
 * Keeps each control's properties, its place in its parent's child list and the class library's
 * alignment, and tells the control's peer after each change. Setters return early when nothing
 * changes; otherwise Changed syncs the peer, realigns the parent unless that parent is itself
 * aligning, and realigns the control's own children. Realign places children through
 * ApplyAlignedBounds, which skips Changed, so a placed child does not realign its parent again,
 * and aligning_ stops re-entry. A timer holds a loop timer source only while enabled.
 */
#include "platform/components/controls.h"

#include <algorithm>

#include "platform/components/application.h"
#include "platform/system/event_loop.h"

namespace divozar {

TControl::TControl(std::string name, TControl* parent) : name_(std::move(name)), parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

TControl::~TControl() {
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    // Leaving the parent's list keeps the parent from holding a pointer to a destroyed child.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // Orphaned children no longer reach back into this destroyed parent from their own destructors.
  for (TControl* child : children_) child->parent_ = nullptr;
}

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  Changed();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  SetBoundsQuietly(left, top, width, height);
  Changed();
}

void TControl::SetWidth(int width) { SetBounds(left_, top_, width, height_); }
void TControl::SetHeight(int height) { SetBounds(left_, top_, width_, height); }

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Enabling changes no layout, so only the peer is synced and nothing is realigned.
  if (peer_) peer_->Sync();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::AttachPeer(std::unique_ptr<ControlPeer> peer) {
  peer_ = std::move(peer);
  if (peer_) peer_->Sync();
}

void TControl::SetBoundsQuietly(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  // Negative sizes clamp to 0; position is taken as given.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
}

void TControl::Changed() {
  if (peer_) peer_->Sync();
  // A change of an aligned child or of a container moves its neighbours.
  if (parent_ != nullptr && !parent_->aligning_) parent_->Realign();
  if (!children_.empty()) Realign();
}

// The class library's alignment: inside the client area (inset by the bevel),
// left-aligned controls are stacked from the left in the order of their
// current position, each as high as the area; a client-aligned control takes
// what is left. Hidden controls take no room.
void TControl::Realign() {
  if (aligning_) return;
  aligning_ = true;
  const int inset = ClientInset();
  int left = inset;
  const int top = inset;
  // Example: a panel 100 wide and 50 high with a bevel of 1 gives left 1, right 99 and a child
  // height of 48.
  const int right = std::max(left, width_ - inset);
  const int height = std::max(0, height_ - 2 * inset);

  std::vector<TControl*> lefts;
  TControl* client = nullptr;
  for (TControl* child : children_) {
    if (!child->visible_) continue;
    if (child->align_ == TAlign::alLeft) lefts.push_back(child);
    // Only the first visible client-aligned child is placed; any further one keeps its bounds.
    if (child->align_ == TAlign::alClient && client == nullptr) client = child;
  }
  // The stable sort keeps children-list order among controls with equal left edges.
  std::stable_sort(lefts.begin(), lefts.end(),
                   [](const TControl* a, const TControl* b) { return a->left_ < b->left_; });
  for (TControl* child : lefts) {
    // Example: between 1 and 99, left-aligned widths 30 and 80 become 30 at 1 and min(80, 68) = 68
    // at 31, leaving the client child 0 wide at 99.
    const int width = std::min(child->width_, std::max(0, right - left));
    child->ApplyAlignedBounds(left, top, width, height);
    left += width;
  }
  if (client != nullptr) client->ApplyAlignedBounds(left, top, std::max(0, right - left), height);
  aligning_ = false;
}

void TControl::ApplyAlignedBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  SetBoundsQuietly(left, top, width, height);
  if (peer_) peer_->Sync();
  if (!children_.empty()) Realign();
}

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void TLabel::Click() {
  if (OnClick) OnClick(this);
}

void TSpeedButton::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void TSpeedButton::Click() {
  if (OnClick) OnClick(this);
}

TTimer::TTimer(TApplication& app) : app_(app) {}
TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) {
    // Dropping the source ends the ticks; Interval is read only when the timer is enabled, so a
    // new interval takes effect after a disable and re-enable.
    source_.reset();
    return;
  }
  source_ = app_.GetPlatform().Loop().StartTimer(Interval, [this] {
    if (OnTimer) app_.Guarded([this] { OnTimer(this); });
  });
}

}  // namespace divozar
