/*
 * Checks the session rules for a navigation in one of the bar's panes. A decision table is
 * expanded over pane kinds, targets and whether session parameters were missing, and each case is
 * checked three ways: whether it takes the rewrite path, whether parameters are appended first,
 * and which outcome DecideNavigation picks. The file then checks which addresses count as the
 * service's and which starters act with the session. It ends with what another host's document
 * gets for each target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar/navigation_rules.h"
#include "bar/service_addresses.h"

namespace divozar {
namespace {

using Outcome = TNavigationOutcome;

// Visible stands for the banner and info panes, Helper for the helper pane, and Any for all three.
enum class Panes { Visible, Helper, Any };
// Yes and No fix whether the parameters were missing. Either tries both for rows whose outcome
// does not depend on it, and NotApplied tries both for rows that skip the rewrite path.
enum class Missing { Yes, No, Either, NotApplied };

std::vector<TPaneKind> Expand(Panes panes) {
  switch (panes) {
    case Panes::Visible:
      return {TPaneKind::Banners, TPaneKind::Infos};
    case Panes::Helper:
      return {TPaneKind::Helper};
    case Panes::Any:
      break;
  }
  return {TPaneKind::Banners, TPaneKind::Infos, TPaneKind::Helper};
}

std::vector<bool> Expand(Missing missing) {
  switch (missing) {
    case Missing::Yes:
      return {true};
    case Missing::No:
      return {false};
    default:
      return {false, true};
  }
}

// Targets that name none of the rules' frames: none, the browser's own
// names, and the rules' names in other letter case.
const std::vector<std::string> kOtherTargets = {"",     "_top", "_self",     "_blank",       "main",
                                                "_SID", "_Sid", "_SBEXTERN", "_sbExternSid", "_sid "};

// One line of the decision table; number only labels failures, and targets lists every target the
// row covers.
struct Row {
  int number;
  bool service;
  Panes panes;
  std::vector<std::string> targets;
  Missing missing;
  bool appends;  // whether the session parameters are appended first
  Outcome outcome;
};

TEST(DecideNavigation, FollowsTheDecisionTable) {
  const std::vector<std::string> sid = {"_sid"}, ext = {"_sbextern"}, extsid = {"_sbexternsid"};
  // Rows 1 to 11 are the service's navigations and 12 to 15 the others. "_sid" moves to the banner
  // pane in every row, and the other hosts' navigations never get parameters appended. Apart from
  // "_sid", a visible-pane service navigation whose parameters were missing is re-issued in the
  // same pane.
  const std::vector<Row> table = {
      {1, true, Panes::Visible, sid, Missing::Either, true, Outcome::MoveToBanners},
      {2, true, Panes::Visible, ext, Missing::Either, true, Outcome::OpenAtOnce},
      {3, true, Panes::Visible, extsid, Missing::Yes, true, Outcome::ReissueSamePane},
      {4, true, Panes::Visible, extsid, Missing::No, true, Outcome::OpenGuarded},
      {5, true, Panes::Visible, kOtherTargets, Missing::Yes, true, Outcome::ReissueSamePane},
      {6, true, Panes::Visible, kOtherTargets, Missing::No, true, Outcome::GoAhead},
      {7, true, Panes::Helper, sid, Missing::Either, true, Outcome::MoveToBanners},
      {8, true, Panes::Helper, extsid, Missing::Yes, true, Outcome::ReissueSamePane},
      {9, true, Panes::Helper, extsid, Missing::No, true, Outcome::OpenGuarded},
      {10, true, Panes::Helper, ext, Missing::NotApplied, false, Outcome::OpenGuardedAsReceived},
      {11, true, Panes::Helper, kOtherTargets, Missing::NotApplied, false, Outcome::OpenGuardedAsReceived},
      {12, false, Panes::Any, sid, Missing::Either, false, Outcome::MoveToBanners},
      {13,
       false,
       Panes::Any,
       {"_sbextern", "_sbexternsid"},
       Missing::NotApplied,
       false,
       Outcome::OpenGuardedAsReceived},
      {14, false, Panes::Helper, kOtherTargets, Missing::NotApplied, false, Outcome::OpenGuardedAsReceived},
      {15, false, Panes::Visible, kOtherTargets, Missing::NotApplied, false, Outcome::GoAhead},
  };
  for (const auto& row : table) {
    for (const TPaneKind pane : Expand(row.panes)) {
      for (const auto& target : row.targets) {
        for (const bool appended : Expand(row.missing)) {
          SCOPED_TRACE("row " + std::to_string(row.number) + " pane " + std::to_string(static_cast<int>(pane)) +
                       " target '" + target + "' appended " + std::to_string(appended));
          // A row takes the rewrite path exactly when its Missing value is other than NotApplied.
          EXPECT_EQ(TakesRewritePath(row.service, pane, target), row.missing != Missing::NotApplied);
          EXPECT_EQ(AppendsParameters(row.service, pane, target), row.appends);
          // Every pane, target and missing flag a row expands to must give the row's outcome, so
          // Either and NotApplied rows show that the outcome ignores the flag.
          EXPECT_EQ(DecideNavigation(row.service, pane, target, appended), row.outcome);
        }
      }
    }
  }
}

// Only an address that starts with the prefix matches, with its path compared in exact letter
// case.
TEST(IsServiceAddress, OnlyAnAddressThatBeginsWithThePrefix) {
  const std::string prefix = ServicePrefix();
  std::string https_prefix = prefix;
  // Swapping the first four characters for "https" gives the prefix under another scheme, which
  // must not count.
  https_prefix.replace(0, 4, "https");
  const struct {
    std::string address;
    bool service;
  } cases[] = {
      {BannerPageAddress(), true},
      {RightPaneAddress("random"), true},
      {prefix, true},
      {prefix + "getbanner.php?back=http://other.example/", true},
      // The prefix elsewhere than at the start: in another host's query, in
      // its fragment, as its path, or behind a blank or another scheme.
      {"http://other.example/evil?u=" + prefix, false},
      {"http://other.example/evil#" + prefix, false},
      {"http://other.example/" + prefix, false},
      {" " + prefix, false},
      {"view-source:" + prefix, false},
      {ServiceBaseAddress() + "/NEWDIVOZAR/getbanner.php", false},
      {https_prefix + "getbanner.php", false},
      {ServiceBaseAddress() + "/newdivozar", false},
      {ServiceBaseAddress(), false},
      {ContactPageAddress(), false},
      {QuestionsPageAddress(), false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsServiceAddress(c.address), c.service) << c.address;
  }
}

// The service's base address matches with or without a path. A host that only begins like it,
// user-info before another host, another scheme, the opaque origin "null" and an empty string do
// not.
TEST(IsServiceDocument, TheServicesHostWithAnyPathButNoLookAlike) {
  const std::string base = ServiceBaseAddress();
  std::string https_base = base;
  https_base.replace(0, 4, "https");
  const struct {
    std::string address;
    bool service;
  } cases[] = {
      // A whole referrer, the origin that a cut-down referrer or a form's
      // Origin header names, and the service's pages outside its prefix.
      {BannerPageAddress() + "?sbsid=S1", true},
      {base + "/", true},
      {base, true},
      {ContactPageAddress(), true},
      // Another host, a host or port that merely begins like the service's,
      // another scheme, and the opaque origin.
      {"http://other.example/", false},
      {base + "0/", false},
      {base + ".other.example/", false},
      {base + "@other.example/", false},
      {"http://other.example/?u=" + base + "/", false},
      {https_base + "/", false},
      {"null", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsServiceDocument(c.address), c.service) << c.address;
}

// Only the bar's own loads and documents on the service's host act with the session; a foreign
// document, an empty address and a default-constructed starter do not.
TEST(ActsWithSession, OnlyTheBarsOwnLoadsAndTheServicesDocuments) {
  const struct {
    TNavigationStarter starter;
    bool acts;
  } cases[] = {
      {TNavigationStarter::BarLoad(), true},
      {TNavigationStarter::FromDocument(BannerPageAddress()), true},
      {TNavigationStarter::FromDocument("http://other.example/ad"), false},
      {TNavigationStarter::FromDocument(""), false},
      {TNavigationStarter{}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ActsWithSession(c.starter), c.acts) << static_cast<int>(c.starter.kind) << " " << c.starter.address;
  }
}

// Whatever the target, another host's document gets no parameters, no
// re-issue, no move into the banner pane and no opening past the guard.
TEST(DecideForeignNavigation, GoesAheadOrOpensOutsideAsReceived) {
  std::vector<std::string> targets = kOtherTargets;
  // The three rule targets are added, so the foreign rules are checked for them as well.
  targets.insert(targets.end(), {"_sid", "_sbextern", "_sbexternsid"});
  for (const TPaneKind pane : Expand(Panes::Any)) {
    for (const std::string& target : targets) {
      SCOPED_TRACE("pane " + std::to_string(static_cast<int>(pane)) + " target '" + target + "'");
      // Here "_sid" in a visible pane just goes ahead, unlike the table above, where "_sid" moves
      // to the banner pane even for a non-service navigation.
      const bool outside = pane == TPaneKind::Helper || target == "_sbextern" || target == "_sbexternsid";
      EXPECT_EQ(DecideForeignNavigation(pane, target), outside ? Outcome::OpenGuardedAsReceived : Outcome::GoAhead);
    }
  }
}

}  // namespace
}  // namespace divozar
