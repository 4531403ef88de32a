// A pane whose page was lost with the engine's web process asks the service
// afresh, each by its own road and with the session values of the last
// reply; never the address it showed last, whose transaction number may be
// spent and whose reply must not apply again. It asks only while the user is
// active, and a pane that keeps losing its page waits longer each time.
#include "bar/divozar.h"

namespace divozar {

void TDivozar::bannersPageLost(TWebBrowser*) {
  bannerswait.Lost();
  RecoverLostPages(false);
}

void TDivozar::infosPageLost(TWebBrowser*) {
  infoswait.Lost();
  RecoverLostPages(false);
}

void TDivozar::RecoverLostPages(bool tick) {
  if (tick) {
    bannerswait.Tick();
    infoswait.Tick();
  }
  if (bannerswait.Due(banners->PageLost(), activity > 0)) LoadBanner();
  // The current mode, the idle one included; nothing before the first mode.
  if (infoswait.Due(infos->PageLost(), activity > 0)) SetRightPane(rightmode);
}

}  // namespace divozar
