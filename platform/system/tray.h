#pragma once
// The desktop's notification area (system tray): the platform's side of a
// tray icon.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/geometry.h"
#include "platform/system/picture.h"

namespace divozar {

enum class TrayButton { Left, Right };

// What an icon hears from the notification area; points are on the screen.
class TrayIconEvents {
 public:
  virtual ~TrayIconEvents() = default;
  // A button went down on the icon (each press of a double click too).
  virtual void TrayPressed(TrayButton button, TPoint at) = 0;
  // The second press of a double click with the left button.
  virtual void TrayDoublePressed(TPoint at) = 0;
  // The icon was chosen with the keyboard.
  virtual void TrayMenuKey(TPoint at) = 0;
};

struct TrayMenuEntry {
  std::string caption;
  bool separator = false;
  std::function<void()> choose;  // runs when the user picks the entry
};

// One icon in the notification area; destroying it removes the icon. The
// icon comes back by itself when a new tray host appears.
class TrayIconPeer {
 public:
  virtual ~TrayIconPeer() = default;
  // Opens a menu at a point of the screen; it closes when an entry is chosen
  // or the user clicks elsewhere.
  virtual void PopupMenu(const std::vector<TrayMenuEntry>& entries, TPoint at) = 0;
};

class TrayService {
 public:
  virtual ~TrayService() = default;
  virtual std::unique_ptr<TrayIconPeer> AddIcon(const TPicture& icon, TrayIconEvents& events) = 0;
  // The desktop's double-click time in milliseconds.
  virtual int DoubleClickTime() = 0;
};

}  // namespace divozar
