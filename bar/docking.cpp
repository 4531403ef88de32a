// Docking as a desktop toolbar at the top or bottom edge, and the stored edge.
#include "bar/divozar.h"
#include "bar/dock_geometry.h"
#include "bar/settings.h"
#include "platform/standins/registry.h"

namespace divozar {

void TDivozar::DockTop() { Dock(ABE_TOP); }

void TDivozar::DockBottom() { Dock(ABE_BOTTOM); }

void TDivozar::Dock(unsigned edge) {
  SetAppbarRegistered(false);
  // Until a docking has been accepted the window keeps the described place,
  // which picks the monitor, and the described height, which sizes the strip.
  const TRect work_area = Os().Screens().WorkAreaFor(BoundsRect());

  appbardata.cbSize = kAppBarDataSize;
  appbardata.hWnd = Handle();
  appbardata.uCallbackMessage = WM_USER + 1;
  appbardata.uEdge = edge;
  appbardata.rc = RequestedDockRect(edge, work_area, ClientHeight());

  DesktopToolbars& toolbars = Os().Toolbars();
  if (toolbars.AppBarMessage(TAppBarMessage::ABM_NEW, appbardata) != 0) {
    SetWidth(work_area.Width());
    SetClientHeight(kDockedHeight);
    toolbars.AppBarMessage(TAppBarMessage::ABM_QUERYPOS, appbardata);
    toolbars.AppBarMessage(TAppBarMessage::ABM_SETPOS, appbardata);
    Application().ProcessMessages();
    const TRect bounds = DockedWindowRect(appbardata.rc, Os().Screens().PrimaryWidth());
    SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    SetAppbarRegistered(true);
  }
  Window().SetTopmost();
  WriteDockingEdge(StoredDockingEdge(edge));
}

void TDivozar::DockAt(std::uint8_t edge) {
  // A docking asked for while another one dispatches messages is dropped: the
  // shell has just granted the first one's strip, and the bar still has to be
  // moved into it with the record that docking filled.
  if (dockingbusy) return;
  dockingbusy = true;
  try {
    if (DockEdgeFor(edge) == ABE_TOP) {
      DockTop();
    } else {
      DockBottom();
    }
  } catch (...) {
    dockingbusy = false;
    throw;
  }
  dockingbusy = false;
  barpos = edge;
}

void TDivozar::SetAppbarRegistered(bool value) {
  if (!value && appbarregistered) Os().Toolbars().AppBarMessage(TAppBarMessage::ABM_REMOVE, appbardata);
  appbarregistered = value;
}

void TDivozar::toggleposExecute(void*) { DockAt(ToggledDockingEdge(barpos)); }

void TDivozar::WriteDockingEdge(std::int32_t value) {
  TRegistry registry(Os().RegistryFile());
  if (!registry.OpenKey(kSettingsKey, true)) return;
  // A value that cannot be set raises ERegistryException; it ends in the
  // standard error box of the handler that started the docking.
  registry.WriteInteger(kDockingEdgeValue, value);
  registry.CloseKey();
}

}  // namespace divozar
