/*
 * Pure predicates and the outcome table for the panes' before-navigate handling. TakesRewritePath
 * chooses between the rewrite steps of DecideNavigation and the rules of DecideForeignNavigation.
 * AppendsParameters narrows the rewrite path further, to the service's own addresses.
 */
#include "bar/navigation_rules.h"

#include "bar/service_addresses.h"

namespace divozar {

bool IsServiceAddress(const std::string& address) { return address.starts_with(ServicePrefix()); }

bool IsServiceDocument(const std::string& address) {
  const std::string base = ServiceBaseAddress();
  // Requiring "/" after the base means an address that only extends the base's text, such as the
  // base followed by "x", does not count as the service's.
  return address == base || address.starts_with(base + "/");
}

bool ActsWithSession(const TNavigationStarter& starter) {
  switch (starter.kind) {
    case TNavigationStarter::TKind::BarLoad:
      return true;
    case TNavigationStarter::TKind::Document:
      return IsServiceDocument(starter.address);
    case TNavigationStarter::TKind::Unknown:
      break;
  }
  return false;
}

bool TakesRewritePath(bool service, TPaneKind pane, const std::string& target) {
  if (target == kTargetSid) return true;
  if (!service) return false;
  return pane != TPaneKind::Helper || target == kTargetExternSid;
}

bool AppendsParameters(bool service, TPaneKind pane, const std::string& target) {
  return service && TakesRewritePath(service, pane, target);
}

TNavigationOutcome DecideNavigation(bool service, TPaneKind pane, const std::string& target, bool appended) {
  if (TakesRewritePath(service, pane, target)) {
    // When appending added nothing, as for an address that already carries all three names, the
    // steps below decide instead, so a pane does not reissue the same address.
    if (target != kTargetSid && target != kTargetExtern && appended) return TNavigationOutcome::ReissueSamePane;
    if (target == kTargetSid) return TNavigationOutcome::MoveToBanners;
    // For example, a service address in the banner pane aimed at "_sbextern" takes the rewrite
    // path, skips the reissue and the "_sid" step, and opens at once.
    if (target == kTargetExtern) return TNavigationOutcome::OpenAtOnce;
    if (target == kTargetExternSid) return TNavigationOutcome::OpenGuarded;
    return TNavigationOutcome::GoAhead;
  }
  return DecideForeignNavigation(pane, target);
}

TNavigationOutcome DecideForeignNavigation(TPaneKind pane, const std::string& target) {
  if (target == kTargetExtern || target == kTargetExternSid || pane == TPaneKind::Helper) {
    return TNavigationOutcome::OpenGuardedAsReceived;
  }
  return TNavigationOutcome::GoAhead;
}

}  // namespace divozar
