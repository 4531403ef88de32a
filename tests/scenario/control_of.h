#pragma once
// The controls of a running form by the names its description gives them,
// found in the form's control tree.
#include <stdexcept>
#include <string>

#include "platform/components/controls.h"

namespace divozar {

// The control named `name` under `form`; nothing when there is none.
inline TControl* FindControl(TControl& form, const std::string& name) {
  for (TControl* child : form.Children()) {
    if (child->Name() == name) return child;
    if (TControl* found = FindControl(*child, name)) return found;
  }
  return nullptr;
}

// The same, as the kind of control the caller needs; throws when there is none.
template <class T = TControl>
T& ControlOf(TControl& form, const std::string& name) {
  T* control = dynamic_cast<T*>(FindControl(form, name));
  if (control == nullptr) throw std::out_of_range("no such control: " + name);
  return *control;
}

}  // namespace divozar
