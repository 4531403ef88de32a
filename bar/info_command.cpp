// The info command: the information dialog, shown modally.
#include "bar/divozar.h"
#include "ui/bar_info.h"

namespace divozar {

void TDivozar::infoExecute(TObject*) {
  // The modal result tells nothing the bar needs. Asking again while the
  // dialog is open fails in ShowModal and ends in the standard error box.
  if (appinfo != nullptr) appinfo->ShowModal();
}

}  // namespace divozar
