#pragma once
// The desktop shell: opening addresses in the user's programs, and the
// desktop-toolbar service that reserves a strip of a monitor's work area.
#include <cstdint>
#include <string>

#include "platform/system/geometry.h"

namespace divozar {

using THandle = unsigned long;  // a window handle (the X11 window id on the desktop)

class Shell {
 public:
  virtual ~Shell() = default;
  // The "open" operation on an address, with `parent` as the owning window.
  // Returns whether the address was handed over; it never waits for the
  // program that opens it. Addresses that IsOpenableAddress refuses open nothing.
  virtual bool ShellOpen(THandle parent, const std::string& address) = 0;
};

// The desktop-toolbar messages and their record.
enum class TAppBarMessage { ABM_NEW, ABM_REMOVE, ABM_QUERYPOS, ABM_SETPOS };
constexpr unsigned ABE_TOP = 1;
constexpr unsigned ABE_BOTTOM = 3;
constexpr unsigned WM_USER = 0x0400;

struct APPBARDATA {
  std::uint32_t cbSize = 0;
  THandle hWnd = 0;
  unsigned uCallbackMessage = 0;
  unsigned uEdge = 0;
  TRect rc;
  long lParam = 0;
};
constexpr std::uint32_t kAppBarDataSize = 36;  // the record's size as the shell knows it

class DesktopToolbars {
 public:
  virtual ~DesktopToolbars() = default;
  // ABM_NEW: non-zero when the shell accepts the window as a toolbar.
  // ABM_QUERYPOS / ABM_SETPOS: may adjust data.rc; SETPOS reserves the strip.
  // ABM_REMOVE: gives the strip back.
  virtual unsigned AppBarMessage(TAppBarMessage message, APPBARDATA& data) = 0;
};

}  // namespace divozar
