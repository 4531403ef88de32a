#pragma once
// The simulated desktop: monitors with their work areas, the shell's
// desktop-toolbar service that reserves strips of them, and the pointer.
// Like a scaled X screen, it keeps monitors and strips in device pixels and
// gives the bar logical ones, `scale` device pixels to one.
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/headless/event_record.h"
#include "platform/headless/headless_platform.h"
#include "platform/system/screen.h"
#include "platform/system/shell.h"

namespace divozar::headless {

class SimulatedDesktop : public DesktopToolbars, public Screen {
 public:
  SimulatedDesktop(std::vector<Monitor> monitors, int scale, bool accepts_toolbars, EventRecord& record);

  // DesktopToolbars
  unsigned AppBarMessage(TAppBarMessage message, APPBARDATA& data) override;

  // Screen
  int PrimaryWidth() override;
  TRect DesktopRect() override;
  TRect WorkAreaFor(const TRect& window) override;
  std::optional<TPoint> GetCursorPos() override;
  std::optional<PointerOver> WindowUnderPointer() override;

  // The work area of a monitor with every reserved strip taken off, in
  // device pixels.
  TRect WorkArea(int monitor) const;
  int Scale() const { return scale_; }
  void SetPointer(std::optional<TPoint> position) { pointer_ = position; }
  // Another program's window lies over everything at the pointer.
  void SetPointerOverOtherProgram(bool over) { over_other_program_ = over; }
  // Finds this program's window at a screen point (the toolkit knows them).
  using WindowFinder = std::function<std::optional<PointerOver>(TPoint screen)>;
  void SetWindowFinder(WindowFinder finder) { window_finder_ = std::move(finder); }
  void SetAcceptsToolbars(bool accepts) { accepts_toolbars_ = accepts; }
  void SetToolbarAdjust(ToolbarAdjust adjust) { adjust_ = std::move(adjust); }

 private:
  struct Toolbar {
    bool reserved = false;
    int monitor = 0;
    unsigned edge = 0;
    TRect strip;
  };

  // The monitor with the largest part of `rect` (device pixels), else the
  // nearest one.
  int MonitorFor(const TRect& rect) const;
  TRect WorkAreaWithout(int monitor, THandle except) const;
  // Places data.rc at its edge of the work area left by the other toolbars.
  void Fit(TAppBarMessage message, APPBARDATA& data) const;

  std::vector<Monitor> monitors_;
  int scale_;
  bool accepts_toolbars_;
  EventRecord& record_;
  std::map<THandle, Toolbar> toolbars_;
  std::optional<TPoint> pointer_ = TPoint{0, 0};
  bool over_other_program_ = false;
  WindowFinder window_finder_;
  ToolbarAdjust adjust_;
};

}  // namespace divozar::headless
