#pragma once
// The simulated notification area: icons added and removed, menus opened,
// and a tray host that can go away and come back. Records
//   "tray add <width>x<height>", "tray remove",
//   "tray menu <x>,<y> at <ms>: <caption>|-|<caption>", "tray choose <caption>"
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/event_record.h"
#include "platform/headless/virtual_loop.h"
#include "platform/system/tray.h"

namespace divozar::headless {

class NotificationArea : public TrayService {
 public:
  NotificationArea(VirtualLoop& loop, EventRecord& record) : loop_(loop), record_(record) {}

  std::unique_ptr<TrayIconPeer> AddIcon(const TPicture& icon, TrayIconEvents& events) override;
  int DoubleClickTime() override { return double_click_ms_; }

  void SetDoubleClickTime(int ms) { double_click_ms_ = ms; }
  int Icons() const { return static_cast<int>(icons_.size()); }
  // The host goes away (the icons with it) and a new one appears: every icon
  // is added to it again.
  void RestartHost();

  // Clicks on the (first) icon, as loop events at the current time.
  void Press(TrayButton button, TPoint at);
  void DoubleClick(TPoint at);
  // The icon chosen with the keyboard (the pointer at `at`).
  void KeyboardSelect(TPoint at);
  // The entries of the open menu ("-" for a separator), empty when none is open.
  std::vector<std::string> OpenMenu() const;
  // Picks the open menu's entry with this caption, as a loop event; the menu
  // closes. Throws std::out_of_range when no open entry has that caption.
  void Choose(const std::string& caption);

 private:
  class Icon;
  VirtualLoop& loop_;
  EventRecord& record_;
  int double_click_ms_ = 400;
  std::vector<Icon*> icons_;
  std::vector<TrayMenuEntry> menu_;
};

}  // namespace divozar::headless
