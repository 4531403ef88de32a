// The information line: the hover text, the status text and the service's
// line, and the refresh of the label that shows one of them.
#include "bar/divozar.h"
#include "bar/info_text.h"

namespace divozar {

void TDivozar::SetInfoLine(const std::string& text) {
  infoline = text;
  ShowInfoText();
}

void TDivozar::SetHoverText(const std::string& text) {
  hovertext = text;
  ShowInfoText();
}

void TDivozar::SetStatus(const std::string& text) {
  statustext = text;
  ShowInfoText();
}

void TDivozar::ShowInfoText() {
  infotext->SetCaption(ChooseInfoText(hovertext, statustext, infoline));
  // Dispatched on every call, so the new text shows at once even in the
  // middle of a long handler; other handlers may run here.
  Application().ProcessMessages();
}

}  // namespace divozar
