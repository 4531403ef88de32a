#pragma once
// Actions: named commands that buttons and menu entries execute, so that
// every way to a command takes the same road.
#include <memory>
#include <string>
#include <vector>

#include "platform/components/controls.h"

namespace divozar {

class TBasicAction : public TObject {
 public:
  explicit TBasicAction(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  TNotifyEvent OnExecute;
  // Calls OnExecute with the action as sender; false when it has none.
  virtual bool Execute();

 private:
  std::string name_;
};

class TAction : public TBasicAction {
 public:
  TAction(std::string name, std::string caption) : TBasicAction(std::move(name)), Caption(std::move(caption)) {}
  std::string Caption;
};

// The form's list of actions, in the order they were added.
class TActionList : public TObject {
 public:
  TAction* Add(std::string name, std::string caption);
  const std::vector<std::unique_ptr<TAction>>& Actions() const { return actions_; }

 private:
  std::vector<std::unique_ptr<TAction>> actions_;
};

}  // namespace divozar
