// The commands of the action list and the image buttons that run them.
#include "bar/divozar.h"
#include "bar/service_addresses.h"

namespace divozar {

// Only posts the quit request: the loop ends once the caller has returned,
// and the shut-down follows.
void TDivozar::closebarExecute(TObject*) { Application().Terminate(); }

// The service's own pages open as they are: no session parameters, and the
// click guard is neither tested nor set.
void TDivozar::kontaktExecute(TObject*) { OpenUrl(ContactPageAddress()); }
void TDivozar::homeExecute(TObject*) { OpenUrl(ServiceBaseAddress()); }
void TDivozar::faqExecute(TObject*) { OpenUrl(QuestionsPageAddress()); }

// A button takes the same road as its tray-menu entry: the action's Execute.
void TDivozar::Image4Click(TObject*) { closebar->Execute(); }
void TDivozar::Image5Click(TObject*) { kontakt->Execute(); }
void TDivozar::Image6Click(TObject*) { home->Execute(); }
void TDivozar::Image7Click(TObject*) { info->Execute(); }
void TDivozar::Image8Click(TObject*) { togglepos->Execute(); }
void TDivozar::Image2Click(TObject*) { faq->Execute(); }

// Bound to the six buttons only, so the sender is always one of them.
void TDivozar::Image4MouseEnter(TObject* Sender) { SetHoverText(static_cast<TKestrovaImage*>(Sender)->Hint); }
void TDivozar::Image4MouseLeave(TObject*) { SetHoverText(""); }

}  // namespace divozar
