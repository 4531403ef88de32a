// A pane whose page was lost with the engine's web process asks the service
// afresh, each by its own road and with the session values of the last
// reply; never the address it showed last, whose transaction number may be
// spent and whose reply must not apply again.
#include "bar/divozar.h"

namespace divozar {

void TDivozar::bannersPageLost(TWebBrowser*) { LoadBanner(); }

// The current mode, the idle one included; nothing before the first mode.
void TDivozar::infosPageLost(TWebBrowser*) { SetRightPane(rightmode); }

}  // namespace divozar
