#pragma once
// The "open" operation: hands an address to the user's opener, xdg-open.
#include "platform/system/shell.h"

namespace divozar::desktop {

class XdgShell : public Shell {
 public:
  // `own_variable`: an environment variable the bar set for itself, which
  // the programs it opens do not get.
  explicit XdgShell(const char* own_variable = nullptr) : own_variable_(own_variable) {}
  bool ShellOpen(THandle parent, const std::string& address) override;

 private:
  const char* own_variable_;
};

}  // namespace divozar::desktop
