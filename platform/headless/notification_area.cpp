/*
 * Simulates the tray. Each Icon peer adds itself to icons_ when constructed and removes itself
 * when destroyed, and both steps are logged. Test actions are posted to the virtual loop and reach
 * only the first icon's events, so they run on a later loop turn, not inside the test's call. The
 * entries of the last popup stay in menu_ until one is chosen, an icon is removed or the host
 * restarts.
 */
#include "platform/headless/notification_area.h"

#include <algorithm>
#include <stdexcept>

namespace divozar::headless {

class NotificationArea::Icon : public TrayIconPeer {
 public:
  Icon(NotificationArea& area, const TPicture& picture, TrayIconEvents& events)
      : area_(area), size_(std::to_string(picture.Width) + "x" + std::to_string(picture.Height)), events_(events) {
    Add();
  }
  ~Icon() override {
    area_.record_.Add("tray remove");
    area_.icons_.erase(std::remove(area_.icons_.begin(), area_.icons_.end(), this), area_.icons_.end());
    // Removing any icon also drops the open menu, even one that another icon opened.
    area_.menu_.clear();
  }

  void Add() {
    area_.record_.Add("tray add " + size_);
    area_.icons_.push_back(this);
  }

  void PopupMenu(const std::vector<TrayMenuEntry>& entries, TPoint at) override {
    std::string line = "tray menu " + std::to_string(at.x) + "," + std::to_string(at.y) + " at " +
                       std::to_string(area_.loop_.Now()) + ":";
    // Entries Open, a separator and Quit, shown at 10,20 at loop time 500, give "tray menu 10,20
    // at 500: Open|-|Quit".
    for (std::size_t i = 0; i < entries.size(); ++i)
      line += (i == 0 ? " " : "|") + (entries[i].separator ? std::string("-") : entries[i].caption);
    area_.record_.Add(line);
    area_.menu_ = entries;
  }

  TrayIconEvents& Events() { return events_; }

 private:
  NotificationArea& area_;
  std::string size_;
  TrayIconEvents& events_;
};

std::unique_ptr<TrayIconPeer> NotificationArea::AddIcon(const TPicture& icon, TrayIconEvents& events) {
  return std::make_unique<Icon>(*this, icon, events);
}

void NotificationArea::RestartHost() {
  // The list is copied before it is cleared, because Add pushes back onto icons_. Re-adding keeps
  // the original order, so the first icon stays first.
  const std::vector<Icon*> icons = icons_;
  icons_.clear();
  menu_.clear();
  record_.Add("tray host restarted");
  for (Icon* icon : icons) icon->Add();
}

void NotificationArea::Press(TrayButton button, TPoint at) {
  loop_.Post([this, button, at] {
    if (!icons_.empty()) icons_.front()->Events().TrayPressed(button, at);
  });
}

void NotificationArea::DoubleClick(TPoint at) {
  loop_.Post([this, at] {
    // The double click arrives as two left presses followed by the double-press event, all in one
    // posted task.
    if (icons_.empty()) return;
    TrayIconEvents& events = icons_.front()->Events();
    events.TrayPressed(TrayButton::Left, at);
    events.TrayPressed(TrayButton::Left, at);
    events.TrayDoublePressed(at);
  });
}

void NotificationArea::KeyboardSelect(TPoint at) {
  loop_.Post([this, at] {
    if (!icons_.empty()) icons_.front()->Events().TrayMenuKey(at);
  });
}

std::vector<std::string> NotificationArea::OpenMenu() const {
  std::vector<std::string> captions;
  for (const TrayMenuEntry& entry : menu_) captions.push_back(entry.separator ? "-" : entry.caption);
  return captions;
}

void NotificationArea::Choose(const std::string& caption) {
  auto found = std::find_if(menu_.begin(), menu_.end(),
                            [&](const TrayMenuEntry& entry) { return !entry.separator && entry.caption == caption; });
  if (found == menu_.end()) throw std::out_of_range("no open tray menu entry " + caption);
  // The callback is copied out first, because clearing menu_ destroys the entry that holds it.
  std::function<void()> choose = found->choose;
  menu_.clear();
  loop_.Post([this, caption, choose] {
    record_.Add("tray choose " + caption);
    choose();
  });
}

}  // namespace divozar::headless
