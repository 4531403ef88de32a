#pragma once
// The operator's web service: its base address (a setting of the build) and
// the pages below it.
#include <string>

#include "settings/service_url.h"
#include "tools/web_address.h"

namespace divozar {

// In the form the engine writes addresses, so that the addresses it hands
// over compare with it however the setting was written.
inline std::string ServiceBaseAddress() { return AsTheEngineWritesIt(ServiceUrlSetting()); }
inline std::string BannerPageAddress() { return ServiceBaseAddress() + "/newdivozar/getbanner.php"; }
inline std::string RightPaneAddress(const std::string& mode) {
  return ServiceBaseAddress() + "/newdivozar/bar_rechts.php?mode=" + mode;
}
// Marks an address as one of the service's when the address begins with it.
inline std::string ServicePrefix() { return ServiceBaseAddress() + "/newdivozar/"; }
inline std::string ContactPageAddress() { return ServiceBaseAddress() + "/kontakt.php"; }
inline std::string QuestionsPageAddress() { return ServiceBaseAddress() + "/faq.php"; }

}  // namespace divozar
