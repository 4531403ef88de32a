#pragma once
// The decision the panes' before-navigate handler takes: from the address,
// the pane and the target frame name to one outcome. Pure, no browser.
#include <string>

#include "platform/components/navigation_starter.h"

namespace divozar {

// Which pane raised the event. The two visible panes are treated alike.
enum class TPaneKind { Banners, Infos, Helper };

enum class TNavigationOutcome {
  GoAhead,               // the navigation goes on unchanged
  ReissueSamePane,       // cancel; the same pane loads the address with parameters, no target
  MoveToBanners,         // cancel; the banner pane loads the address with parameters, target "_top"
  OpenAtOnce,            // cancel; open the address with parameters outside, no click guard
  OpenGuarded,           // guarded opening of the address (nothing was missing)
  OpenGuardedAsReceived  // guarded opening of the address as received, nothing appended
};

// Frame names the rules recognise, compared whole and with exact case.
inline constexpr const char* kTargetSid = "_sid";
inline constexpr const char* kTargetExtern = "_sbextern";
inline constexpr const char* kTargetExternSid = "_sbexternsid";
inline constexpr const char* kTargetTop = "_top";

// True when the address begins with the service prefix, exact case. The
// prefix elsewhere (in another host's query or fragment) does not count, so
// no other host is taken for the service.
bool IsServiceAddress(const std::string& address);

// True when a document's address, or its origin alone, lies on the service's
// host: the base address itself or anything below it.
bool IsServiceDocument(const std::string& address);

// Whether a navigation's starter may act with the member's session: the
// bar's own loads and the service's documents may; another host's document,
// and a starter that the pane cannot tell, may not.
bool ActsWithSession(const TNavigationStarter& starter);

// Whether the event is decided on the rewrite path (steps that may re-issue,
// move into the banner pane or open at once).
bool TakesRewritePath(bool service, TPaneKind pane, const std::string& target);

// Whether the session parameters are appended before deciding: only on the
// rewrite path and only for the service's own addresses. A "_sid" link to
// another host moves into the banner pane as it is, carrying nothing of the
// session, not even the bar's version.
bool AppendsParameters(bool service, TPaneKind pane, const std::string& target);

// The outcome of one event. `appended` tells whether appending added
// anything; it is looked at only on the rewrite path.
TNavigationOutcome DecideNavigation(bool service, TPaneKind pane, const std::string& target, bool appended);

// The outcome of an event whose starter does not act with the session: it
// gets nothing of the bar, whatever the address. Only the openings outside
// that the rules make of any other host's address remain, with the address
// as received: aimed at "_sbextern" or "_sbexternsid", or in the helper.
// Anything else goes ahead as the engine sends it.
TNavigationOutcome DecideForeignNavigation(TPaneKind pane, const std::string& target);

}  // namespace divozar
