#pragma once
// Pop-up menus whose entries may take caption and command from an action.
#include <memory>
#include <string>
#include <vector>

#include "platform/components/actions.h"

namespace divozar {

class TMenuItem : public TObject {
 public:
  explicit TMenuItem(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  // An entry bound to an action shows the action's caption and runs it.
  TAction* Action = nullptr;
  std::string OwnCaption;  // used without an action; "-" makes a separator line
  TNotifyEvent OnClick;

  std::string Caption() const { return Action != nullptr ? Action->Caption : OwnCaption; }
  bool IsSeparator() const { return Caption() == "-"; }
  // The user chose the entry.
  void Click();

 private:
  std::string name_;
};

class TPopupMenu : public TObject {
 public:
  TMenuItem* Add(std::string name);
  const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }

 private:
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

}  // namespace divozar
