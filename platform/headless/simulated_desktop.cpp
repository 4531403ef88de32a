/*
 * Simulates monitors and the shell's desktop-toolbar service, keeping geometry in device pixels
 * and talking to callers in logical ones. MonitorFor picks a monitor by largest overlap, else by
 * smallest gap. AppBarMessage keeps a map from window handle to toolbar: ABM_NEW registers,
 * ABM_REMOVE unregisters, and ABM_QUERYPOS and ABM_SETPOS place the rectangle at the top or bottom
 * of the work area left by the other bars. Only SETPOS reserves that strip, and every message is
 * recorded together with its result.
 */
#include "platform/headless/simulated_desktop.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/desktop_helpers/device_pixels.h"

namespace divozar::headless {

namespace {

// The intersection area, 0 when the rectangles are apart: 0,0,100,100 and 50,50,200,200 give 50*50
// = 2500.
long long Overlap(const TRect& a, const TRect& b) {
  const long long width = std::max(0, std::min(a.right, b.right) - std::max(a.left, b.left));
  const long long height = std::max(0, std::min(a.bottom, b.bottom) - std::max(a.top, b.top));
  return width * height;
}

// 0 when the rectangles touch or overlap. With a.right 100, b.left 130 and overlapping rows, dx is
// 30 and dy is 0, giving 900; squaring keeps the order of distances without a square root.
long long SquaredGap(const TRect& a, const TRect& b) {
  const long long dx = std::max({0, b.left - a.right, a.left - b.right});
  const long long dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

std::string Text(const TRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Any value outside the four handled messages is logged as "ABM_?".
const char* Name(TAppBarMessage message) {
  switch (message) {
    case TAppBarMessage::ABM_NEW:
      return "ABM_NEW";
    case TAppBarMessage::ABM_REMOVE:
      return "ABM_REMOVE";
    case TAppBarMessage::ABM_QUERYPOS:
      return "ABM_QUERYPOS";
    case TAppBarMessage::ABM_SETPOS:
      return "ABM_SETPOS";
  }
  return "ABM_?";
}

}  // namespace

SimulatedDesktop::SimulatedDesktop(std::vector<Monitor> monitors, int scale, bool accepts_toolbars, EventRecord& record)
    : monitors_(std::move(monitors)),
      scale_(UsableWindowScale(scale)),
      accepts_toolbars_(accepts_toolbars),
      record_(record) {
  // MonitorFor, PrimaryWidth and DesktopRect all rely on at least one monitor.
  if (monitors_.empty()) throw std::invalid_argument("the headless desktop needs a monitor");
}

int SimulatedDesktop::MonitorFor(const TRect& rect) const {
  int best = 0;
  long long best_overlap = 0;
  for (int i = 0; i < static_cast<int>(monitors_.size()); ++i) {
    const long long overlap = Overlap(rect, monitors_[i].bounds);
    // Only a strictly larger overlap wins, so ties keep the lower index.
    if (overlap > best_overlap) {
      best = i;
      best_overlap = overlap;
    }
  }
  // A rectangle on no monitor, or one with zero area, falls through to the nearest monitor.
  if (best_overlap > 0) return best;
  long long best_gap = std::numeric_limits<long long>::max();
  for (int i = 0; i < static_cast<int>(monitors_.size()); ++i) {
    const long long gap = SquaredGap(rect, monitors_[i].bounds);
    if (gap < best_gap) {
      best = i;
      best_gap = gap;
    }
  }
  return best;
}

TRect SimulatedDesktop::WorkAreaWithout(int monitor, THandle except) const {
  TRect work = monitors_.at(monitor).work_area;
  for (const auto& [window, toolbar] : toolbars_) {
    // Leaving out `except` keeps a bar that is moving from being pushed by its own earlier strip;
    // only the top and bottom edges shrink the area.
    if (window == except || !toolbar.reserved || toolbar.monitor != monitor) continue;
    if (toolbar.edge == ABE_TOP) work.top = std::max(work.top, toolbar.strip.bottom);
    if (toolbar.edge == ABE_BOTTOM) work.bottom = std::min(work.bottom, toolbar.strip.top);
  }
  return work;
}

TRect SimulatedDesktop::WorkArea(int monitor) const { return WorkAreaWithout(monitor, 0); }

// The bar asks and is granted in logical pixels.
void SimulatedDesktop::Fit(TAppBarMessage message, APPBARDATA& data) const {
  // The asked rectangle picks its monitor in device pixels, and the work area is converted back to
  // logical pixels.
  const TRect work = ToLogicalPixels(WorkAreaWithout(MonitorFor(ToDevicePixels(data.rc, scale_)), data.hWnd), scale_);
  const int height = data.rc.Height();
  // The asked height is kept while the width spans the work area: with a work area of
  // 0,40,1920,1080 and height 30, ABE_BOTTOM gives 0,1050,1920,1080.
  if (data.uEdge == ABE_TOP) data.rc = {work.left, work.top, work.right, work.top + height};
  if (data.uEdge == ABE_BOTTOM) data.rc = {work.left, work.bottom - height, work.right, work.bottom};
  // The test's hook may alter the granted rectangle after fitting, for both QUERYPOS and SETPOS.
  if (adjust_) adjust_(message, data);
}

unsigned SimulatedDesktop::AppBarMessage(TAppBarMessage message, APPBARDATA& data) {
  // Saved for the record, since Fit overwrites data.rc.
  const TRect asked = data.rc;
  unsigned result = 0;
  auto registered = toolbars_.find(data.hWnd);
  switch (message) {
    case TAppBarMessage::ABM_NEW:
      // Refused when the desktop takes no toolbars or the window is already registered; a new bar
      // reserves nothing until SETPOS.
      if (accepts_toolbars_ && registered == toolbars_.end()) {
        toolbars_[data.hWnd] = Toolbar{};
        result = 1;
      }
      break;
    case TAppBarMessage::ABM_REMOVE:
      if (registered != toolbars_.end()) {
        toolbars_.erase(registered);
        result = 1;
      }
      break;
    case TAppBarMessage::ABM_QUERYPOS:
    case TAppBarMessage::ABM_SETPOS:
      // An unregistered window gets 0 and its rectangle back unchanged.
      if (registered == toolbars_.end()) break;
      Fit(message, data);
      if (message == TAppBarMessage::ABM_SETPOS) {
        // The monitor is chosen again from the fitted rectangle, whose strip then shrinks the
        // other bars' work areas.
        const int monitor = MonitorFor(ToDevicePixels(data.rc, scale_));
        const TRect strip = ToDevicePixelsWithin(data.rc, WorkAreaWithout(monitor, data.hWnd), scale_);
        registered->second = {true, monitor, data.uEdge, strip};
      }
      result = 1;
      break;
  }
  std::string line = std::string("appbar ") + Name(message) + " edge=" + std::to_string(data.uEdge) + " " + Text(asked);
  if (message == TAppBarMessage::ABM_QUERYPOS || message == TAppBarMessage::ABM_SETPOS) {
    line += " -> " + Text(data.rc);
  }
  record_.Add(line + " = " + std::to_string(result));
  return result;
}

// The first monitor is the primary one.
int SimulatedDesktop::PrimaryWidth() { return ToLogicalPixels(monitors_.front().bounds, scale_).Width(); }

// The bounding box of all monitors, including any gaps between them.
TRect SimulatedDesktop::DesktopRect() {
  TRect desktop = monitors_.front().bounds;
  for (const Monitor& monitor : monitors_) {
    desktop.left = std::min(desktop.left, monitor.bounds.left);
    desktop.top = std::min(desktop.top, monitor.bounds.top);
    desktop.right = std::max(desktop.right, monitor.bounds.right);
    desktop.bottom = std::max(desktop.bottom, monitor.bounds.bottom);
  }
  return ToLogicalPixels(desktop, scale_);
}

TRect SimulatedDesktop::WorkAreaFor(const TRect& window) {
  return ToLogicalPixels(WorkArea(MonitorFor(ToDevicePixels(window, scale_))), scale_);
}

std::optional<TPoint> SimulatedDesktop::GetCursorPos() { return pointer_; }

std::optional<Screen::PointerOver> SimulatedDesktop::WindowUnderPointer() {
  // No window is reported when there is no pointer, when another program covers it, or when no
  // finder is set.
  if (!pointer_ || over_other_program_ || !window_finder_) return std::nullopt;
  return window_finder_(*pointer_);
}

}  // namespace divozar::headless
