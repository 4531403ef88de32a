/*
 * Runs a chosen menu entry's action, or else its own handler, and keeps a pop-up's entries alive.
 */
#include "platform/components/menus.h"

namespace divozar {

void TMenuItem::Click() {
  if (Action != nullptr) {
    Action->Execute();
  } else if (OnClick) {
    OnClick(this);
  }
}

TMenuItem* TPopupMenu::Add(std::string name) {
  items_.push_back(std::make_unique<TMenuItem>(std::move(name)));
  return items_.back().get();
}

}  // namespace divozar
