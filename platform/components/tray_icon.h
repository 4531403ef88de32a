#pragma once
// The tray icon component: an icon in the notification area with a menu. A
// left click opens the drop-down menu once the double-click time has passed
// without a second click; a right click or the keyboard opens the pop-up menu
// at once; a double click opens nothing.
#include <memory>

#include "platform/components/menus.h"
#include "platform/system/tray.h"

namespace divozar {

class TApplication;
class TimerSource;

class TJvTrayIcon : public TObject, private TrayIconEvents {
 public:
  explicit TJvTrayIcon(TApplication& app);
  ~TJvTrayIcon() override;
  TJvTrayIcon(const TJvTrayIcon&) = delete;
  TJvTrayIcon& operator=(const TJvTrayIcon&) = delete;

  TPicture Icon;
  TPopupMenu* PopupMenu = nullptr;
  TPopupMenu* DropDownMenu = nullptr;

  bool Active() const { return peer_ != nullptr; }
  // Adds the icon to the notification area, or removes it.
  void SetActive(bool active);

 private:
  void TrayPressed(TrayButton button, TPoint at) override;
  void TrayDoublePressed(TPoint at) override;
  void TrayMenuKey(TPoint at) override;
  void Open(TPopupMenu* menu, TPoint at);

  TApplication& app_;
  std::unique_ptr<TrayIconPeer> peer_;
  // A single left click waiting for the double-click time to pass.
  std::unique_ptr<TimerSource> pending_click_;
};

}  // namespace divozar
