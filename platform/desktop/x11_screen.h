#pragma once
// Monitors, work areas and the pointer, from GDK's monitors and the struts
// that other windows reserve.
#include <vector>

#include "platform/desktop_helpers/struts.h"
#include "platform/system/screen.h"

namespace divozar::desktop {

class X11Screen : public Screen {
 public:
  int PrimaryWidth() override;
  TRect DesktopRect() override;
  TRect WorkAreaFor(const TRect& window) override;
  std::optional<TPoint> GetCursorPos() override;
  std::optional<PointerOver> WindowUnderPointer() override;

  int RootWidth() const;
  int RootHeight() const;

 private:
  // The struts of every managed window but this process's own.
  std::vector<StrutPartial> OtherStruts() const;
};

}  // namespace divozar::desktop
