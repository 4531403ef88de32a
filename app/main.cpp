// Program start on the desktop.
#include <cstdio>
#include <memory>

#include "app/program.h"
#include "platform/desktop/desktop_platform.h"

int main() {
  std::unique_ptr<divozar::Platform> platform = divozar::MakeDesktopPlatform();
  if (!platform) {
    std::fprintf(stderr, "divozar: cannot open the X11 display\n");
    return 1;
  }
  return divozar::ProgramMain(*platform);
}
