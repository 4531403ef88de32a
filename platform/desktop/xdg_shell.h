#pragma once
// The "open" operation: hands an address to the user's opener, xdg-open.
#include "platform/system/shell.h"

namespace divozar::desktop {

class XdgShell : public Shell {
 public:
  bool ShellOpen(THandle parent, const std::string& address) override;
};

}  // namespace divozar::desktop
