/*
 * Keeps the tray icon's peer and the timer of a pending single click, and turns the peer's press
 * reports into menus. A left press starts a one-shot timer of the double-click time, and its tick
 * opens the drop-down menu. A second press or a double press before then drops the timer, so no
 * menu opens.
 */
#include "platform/components/tray_icon.h"

#include <vector>

#include "platform/components/application.h"
#include "platform/system/event_loop.h"

namespace divozar {

TJvTrayIcon::TJvTrayIcon(TApplication& app) : app_(app) {}

TJvTrayIcon::~TJvTrayIcon() { SetActive(false); }

void TJvTrayIcon::SetActive(bool active) {
  if (active == Active()) return;
  // Dropping the pending click on either change keeps its tick from opening a menu for an icon
  // added or removed since.
  pending_click_.reset();
  if (active) {
    peer_ = app_.GetPlatform().Tray().AddIcon(Icon, *this);
  } else {
    peer_.reset();
  }
}

void TJvTrayIcon::TrayPressed(TrayButton button, TPoint at) {
  if (button == TrayButton::Right) {
    Open(PopupMenu, at);
    return;
  }
  // A second press while the first one waits makes a double click.
  if (pending_click_) {
    pending_click_.reset();
    return;
  }
  const int wait = app_.GetPlatform().Tray().DoubleClickTime();
  pending_click_ = app_.GetPlatform().Loop().StartTimer(wait, [this, at] {
    pending_click_.reset();  // a one-shot: the tick stops its own timer
    Open(DropDownMenu, at);
  });
}

void TJvTrayIcon::TrayDoublePressed(TPoint) { pending_click_.reset(); }

void TJvTrayIcon::TrayMenuKey(TPoint at) { Open(PopupMenu, at); }

void TJvTrayIcon::Open(TPopupMenu* menu, TPoint at) {
  // Without a peer the icon is not shown, so nothing opens.
  if (menu == nullptr || !peer_) return;
  std::vector<TrayMenuEntry> entries;
  for (const auto& item : menu->Items()) {
    TMenuItem* entry = item.get();
    entries.push_back(
        {entry->Caption(), entry->IsSeparator(), [this, entry] { app_.Guarded([entry] { entry->Click(); }); }});
  }
  peer_->PopupMenu(entries, at);
}

}  // namespace divozar
