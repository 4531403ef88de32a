// The right-hand pane's mode and the service's pop-up.
#include <exception>

#include "bar/divozar.h"
#include "bar/service_addresses.h"
#include "platform/system/message_boxes.h"
#include "tools/mtools.h"

namespace divozar {
namespace {

constexpr int kRightPaneNavigateFlags = navNoHistory + navNoReadFromCache + navNoWriteToCache;
const std::string kNoMode = "none";

// A value that begins this way is an address; any other is a mode or a text.
bool IsAddressValue(const std::string& value) { return value.starts_with("http://") || value.starts_with("ftp://"); }

}  // namespace

void TDivozar::SetRightPane(const std::string& mode) {
  if (mode.empty() || mode == kNoMode) return;
  rightmode = mode;
  const std::string address = IsAddressValue(mode) ? mode : AppendParameters(RightPaneAddress(mode)).address;
  try {
    infos->Navigate(address, kRightPaneNavigateFlags);
  } catch (const std::exception&) {
    // The mode stays recorded, so the idle switch does not repeat a failed load.
  }
}

void TDivozar::SetPopup(const std::string& value) {
  popup = value;
  if (value.empty()) return;
  if (IsAddressValue(value)) {
    // Not a guarded opening: the click guard is neither tested nor set.
    OpenUrl(value);
    return;
  }
  const std::string text = ReplaceAll("|", "\r\n", value);
  popup = text;
  // The box runs a nested loop: ticks and further replies go on meanwhile.
  Application().ShowModalBox(Handle(), "Informationen", text, TMsgDlgType::mtInformation);
}

}  // namespace divozar
