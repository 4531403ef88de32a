/*
 * Executes an action through its OnExecute handler, and keeps a list that owns its actions and
 * hands out pointers that stay stable.
 */
#include "platform/components/actions.h"

namespace divozar {

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

TAction* TActionList::Add(std::string name, std::string caption) {
  actions_.push_back(std::make_unique<TAction>(std::move(name), std::move(caption)));
  return actions_.back().get();
}

}  // namespace divozar
