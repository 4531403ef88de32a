// A navigation as a page starts it: any address, any target frame name, in
// any of the three panes. The parameters go in once, nothing opens outside at
// once but a service link aimed at "_sbextern" from a visible pane, and only
// web and mail addresses reach the system opener.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "bar/navigation_rules.h"
#include "bar/parameters.h"
#include "platform/standins/openable_address.h"
#include "platform/system/shell.h"
#include "settings/build_config.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using divozar::TNavigationOutcome;
using divozar::TPaneKind;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto pane = static_cast<TPaneKind>(input.ConsumeIntegralInRange<int>(0, 2));
  const std::string target = input.ConsumeRandomLengthString(16);
  const std::string sessionid = input.ConsumeRandomLengthString(16);
  const std::string tan = input.ConsumeRandomLengthString(16);
  const std::string address = input.ConsumeRemainingBytesAsString();
  auto version = [] { return std::string(DIVOZAR_BAR_VERSION_SETTING); };

  const bool service = divozar::IsServiceAddress(address);
  divozar::TAppendResult rewritten{address, false};
  const bool rewrite = divozar::TakesRewritePath(service, pane, target);
  if (rewrite) rewritten = divozar::AppendParametersTo(address, sessionid, tan, version);
  const TNavigationOutcome outcome = divozar::DecideNavigation(service, pane, target, rewritten.appended);

  // Appending only ever adds to the end, and a second time adds nothing.
  FUZZ_CHECK(rewritten.address.compare(0, address.size(), address) == 0);
  FUZZ_CHECK(rewritten.appended == (rewritten.address != address));
  const divozar::TAppendResult again = divozar::AppendParametersTo(rewritten.address, sessionid, tan, version);
  if (rewrite) FUZZ_CHECK(!again.appended && again.address == rewritten.address);

  switch (outcome) {
    case TNavigationOutcome::GoAhead:
      // Parameters that were missing are never left out of the load.
      FUZZ_CHECK(!rewritten.appended);
      break;
    case TNavigationOutcome::ReissueSamePane:
      FUZZ_CHECK(rewritten.appended);
      break;
    case TNavigationOutcome::MoveToBanners:
      FUZZ_CHECK(target == divozar::kTargetSid);
      break;
    case TNavigationOutcome::OpenAtOnce:
      // The one opening that skips the click guard.
      FUZZ_CHECK(service && target == divozar::kTargetExtern && pane != TPaneKind::Helper);
      break;
    case TNavigationOutcome::OpenGuarded:
      FUZZ_CHECK(service && target == divozar::kTargetExternSid);
      break;
    case TNavigationOutcome::OpenGuardedAsReceived:
      FUZZ_CHECK(target != divozar::kTargetSid);
      break;
    default:
      FUZZ_CHECK(false && "an outcome the handler does not know");
  }

  // What reaches the system opener is a web or mail address and nothing else.
  for (const std::string& opened : {address, rewritten.address}) {
    if (!divozar::IsOpenableAddress(opened)) continue;
    std::string lower = opened.substr(0, 7);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const std::size_t colon = lower.find(':');
    FUZZ_CHECK(colon != std::string::npos && colon + 1 < opened.size());
    const std::string scheme = lower.substr(0, colon);
    FUZZ_CHECK(scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "mailto");
  }
  return 0;
}
