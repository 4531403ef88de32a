// The panes' navigation rules, the banner pane's new windows and the click
// guard, on the headless platform in virtual time.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "banner_service.h"
#include "bar/service_addresses.h"
#include "bar_inspector.h"
#include "fixture.h"
#include "settings/build_config.h"

namespace divozar {
namespace {

// Version setting that every re-issued service address carries as its "barversion" value.
const std::string kVersion = DIVOZAR_BAR_VERSION_SETTING;
// Query tail that the service's addresses get once the first reply has given session S1 and TAN
// T1. For example, kService becomes kService + "?" + kParameters.
const std::string kParameters = "sbsid=S1&tan=T1&barversion=" + kVersion;
// Address outside the service prefix, so the session rules treat it as another host's page.
const std::string kOther = "http://other.example/werbung";

// The service answers the banner page with `record`, everything else with an
// empty page.
headless::Web ServiceWith(const std::string& record) {
  // With RepeatLast, each banner request after the first gets the same record again. The session
  // values therefore stay S1/T1 for the whole run, however often the banner reloads.
  return BannerService({RecordPage(record)}, BannerService::AfterTheList::RepeatLast).Web();
}

// What the panes, the new windows and the shell did, in order.
std::vector<std::string> Effects(const std::vector<std::string>& log) {
  // None of these prefixes starts another, so each log line is kept at most once. Lines matching
  // none, such as timer or show entries, are dropped.
  static const char* const kPrefixes[] = {"before ",  "navigate ",  "open ",
                                          "refused ", "newwindow ", "registerasbrowser "};
  std::vector<std::string> effects;
  for (const std::string& line : log) {
    for (const char* prefix : kPrefixes) {
      if (line.starts_with(prefix)) effects.push_back(line);
    }
  }
  return effects;
}

// Scenarios that need the service's reply to have been applied before a click is made. The
// banner's first reply arrives before the first tick at 1 s, so by 1.2 s the panes hold S1/T1.
class NavigationScenario : public BarScenario {
 protected:
  // Runs the bar against a service answering `record`; at 1.2 s (between two
  // ticks) `act` runs on a cleared record; returns the effects up to 1.5 s.
  std::vector<std::string> RunAndAct(const std::string& record, const std::function<void()>& act) {
    // Filled by the 1.5 s callback; stays empty if the run ends before then.
    std::vector<std::string> effects;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.SetWeb(ServiceWith(record));
          // 1.2 s lies between the 1 s and 2 s ticks, so a guard or countdown set by `act` is not
          // yet changed by a tick when it is read before 2 s.
          os.At(1200, [&] {
            // Clearing first leaves only what `act` caused in the log, not the start-up
            // navigations.
            os.ClearLog();
            act();
          });
          // Read before the 2 s tick, so a tick-driven banner request cannot enter the effects.
          os.At(1500, [&] { effects = Effects(os.Log()); });
        },
        1600);
    return effects;
  }
};

// The bare banner address is cancelled and navigated again with the session query. Before the
// first reply the query's values are empty. After a reply with next=2 the next request, two
// seconds on, carries S1/T1.
TEST_F(NavigationScenario, BannerRequestsAreReissuedWithTheSessionParameters) {
  std::vector<headless::BeforeNavigateRecord> first, second;
  std::vector<headless::NavigateCall> navigations;
  std::string shown;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        // next=2 makes the second banner request due two ticks after the reply, around 2 s, which
        // the 2.5 s snapshot then sees.
        os.SetWeb(ServiceWith("sessionid=S1;tan=T1;next=2"));
        os.At(500, [&] {
          // The cumulative before-navigate list at 0.5 s has only the first request and its
          // re-issue.
          first = os.BeforeNavigates();
          shown = os.Shown("banners");
        });
        os.At(2500, [&] { second = os.BeforeNavigates(); });
        os.At(2600, [&] { navigations = os.Navigations(); });
      },
      2700);

  const std::string banner = BannerPageAddress();
  // No reply has arrived yet when the first request is re-issued, so sbsid and tan are present but
  // empty.
  const std::string with_empty = banner + "?sbsid=&tan=&barversion=" + kVersion;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].url, banner);
  EXPECT_TRUE(first[0].cancelled);
  EXPECT_EQ(first[1].url, with_empty);
  EXPECT_EQ(first[1].target, "");
  EXPECT_FALSE(first[1].cancelled);
  EXPECT_EQ(shown, with_empty);

  // The reply's session values travel with the next request, "next" seconds on.
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second[2].url, banner);
  EXPECT_TRUE(second[2].cancelled);
  EXPECT_EQ(second[3].url, banner + "?" + kParameters);
  EXPECT_FALSE(second[3].cancelled);

  // The re-issued request keeps the banner flags and names no frame.
  ASSERT_GE(navigations.size(), 4u);
  // Holds for every navigation of the run, not just the two re-issues. This includes the bare
  // first request, which also logs a navigate call.
  for (const headless::NavigateCall& call : navigations) {
    SCOPED_TRACE(call.url);
    EXPECT_EQ(call.pane, "banners");
    EXPECT_EQ(call.flags, navNoHistory | navNoReadFromCache | navNoWriteToCache);
    EXPECT_FALSE(call.target.has_value());
  }
}

// One click: the pane it happens in, its address and target, and the click guard set before it. It
// also holds the expected effects from 1.2 s to 1.5 s and the guard read at 1.4 s, with no tick in
// between to lower it.
struct LinkCase {
  const char* name;
  std::string pane;
  std::string url;
  std::string target;
  std::int32_t guard_before;
  std::vector<std::string> effects;
  std::int32_t guard_after;
  // The document whose link it is; the page the pane shows when not given.
  std::optional<std::string> from = std::nullopt;
};

// Gives gtest the case's name to print instead of a byte dump of the struct.
void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class LinkRules : public NavigationScenario, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkRules, RouteEachClick) {
  const LinkCase& c = GetParam();
  std::int32_t guard_after = 0;
  // Session S1/T1 with next=600, so no banner reload falls inside the observed window.
  const std::vector<std::string> effects = RunAndAct("sessionid=S1;tan=T1;next=600", [&] {
    // Set before the click because the click's routing reads the guard: a positive guard swallows
    // some guarded openings.
    Bar().SetClickGuard(c.guard_before);
    // An absent `from` leaves the document to be the page the pane currently shows.
    Os().ClickLink(c.pane, c.url, c.target, c.from);
    // Scheduled from inside `act` at 1.2 s; 1.4 s is still before the 2 s tick, so the guard seen
    // is the click's result alone.
    Os().At(1400, [&] { guard_after = BarInspector::clickguard(Bar()); });
  });
  EXPECT_EQ(effects, c.effects);
  EXPECT_EQ(guard_after, c.guard_after);
}

// Lies under ServicePrefix, so the session rules apply to it when the linking document is the
// service's own.
const std::string kService = ServicePrefix() + "ziel.php";
// The service's pages whose links the right-hand pane and the helper's
// window (opened by the banner page) show.
const std::string kRightPage = RightPaneAddress("random");
const std::string kBannerPage = BannerPageAddress();
// What a re-issued service link becomes: the service address with the session query added.
const std::string kServiceFull = kService + "?" + kParameters;
// Another host's address that holds the service prefix in its query.
const std::string kOtherNamingService = "http://other.example/evil?u=" + ServicePrefix();

// Summed up, a cancelled service link is navigated again with kParameters. "_sid" moves it to
// banners, "_sbexternsid" keeps it in place unless it is complete or in the helper. Openings
// outside set the guard to 10, or are swallowed while it is positive, except a service "_sbextern"
// in banners. A foreign or unknown document gets no session, and a target matches only in its
// exact case. A file address is refused yet still sets the guard.
INSTANTIATE_TEST_SUITE_P(
    Panes, LinkRules,
    ::testing::Values(
        LinkCase{"service_sid_in_banners",
                 "banners",
                 kService,
                 "_sid",
                 0,
                 {"before banners " + kService + " target=_sid cancel=1", "navigate banners " + kServiceFull,
                  "before banners " + kServiceFull + " target=_top cancel=0"},
                 0},
        // Another host's "_sid" link loads in banners but carries nothing of
        // the session.
        LinkCase{"other_host_sid_in_infos_loads_in_banners_without_parameters",
                 "infos",
                 kOther,
                 "_sid",
                 0,
                 {"before infos " + kOther + " target=_sid cancel=1", "navigate banners " + kOther,
                  "before banners " + kOther + " target=_top cancel=0"},
                 0,
                 kRightPage},
        LinkCase{"other_host_naming_the_service_in_its_query_sid",
                 "banners",
                 kOtherNamingService,
                 "_sid",
                 0,
                 {"before banners " + kOtherNamingService + " target=_sid cancel=1",
                  "navigate banners " + kOtherNamingService,
                  "before banners " + kOtherNamingService + " target=_top cancel=0"},
                 0},
        LinkCase{
            "other_host_naming_the_service_sbextern_guarded_as_received",
            "banners",
            kOtherNamingService,
            "_sbextern",
            0,
            {"before banners " + kOtherNamingService + " target=_sbextern cancel=1", "open " + kOtherNamingService},
            10},
        LinkCase{"other_host_naming_the_service_goes_ahead_unchanged",
                 "banners",
                 kOtherNamingService,
                 "",
                 0,
                 {"before banners " + kOtherNamingService + " target= cancel=0"},
                 0},
        LinkCase{"service_sid_in_helper",
                 "helper",
                 kService,
                 "_sid",
                 0,
                 {"before helper " + kService + " target=_sid cancel=1", "navigate banners " + kServiceFull,
                  "before banners " + kServiceFull + " target=_top cancel=0"},
                 0,
                 kBannerPage},
        LinkCase{"service_sbextern_opens_at_once_past_the_guard",
                 "banners",
                 kService,
                 "_sbextern",
                 7,
                 {"before banners " + kService + " target=_sbextern cancel=1", "open " + kServiceFull},
                 7},
        LinkCase{"service_sbextern_in_helper_is_guarded_and_unchanged",
                 "helper",
                 kService,
                 "_sbextern",
                 0,
                 {"before helper " + kService + " target=_sbextern cancel=1", "open " + kService},
                 10,
                 kBannerPage},
        LinkCase{"service_sbextern_in_helper_swallowed_by_the_guard",
                 "helper",
                 kService,
                 "_sbextern",
                 7,
                 {"before helper " + kService + " target=_sbextern cancel=1"},
                 7,
                 kBannerPage},
        LinkCase{"service_sbexternsid_missing_reissued_in_infos",
                 "infos",
                 kService,
                 "_sbexternsid",
                 0,
                 {"before infos " + kService + " target=_sbexternsid cancel=1", "navigate infos " + kServiceFull,
                  "before infos " + kServiceFull + " target= cancel=0"},
                 0,
                 kRightPage},
        LinkCase{"service_sbexternsid_complete_is_guarded",
                 "banners",
                 kServiceFull,
                 "_sbexternsid",
                 0,
                 {"before banners " + kServiceFull + " target=_sbexternsid cancel=1", "open " + kServiceFull},
                 10},
        LinkCase{"service_sbexternsid_in_helper_opens_with_parameters",
                 "helper",
                 kService,
                 "_sbexternsid",
                 -500,
                 {"before helper " + kService + " target=_sbexternsid cancel=1", "navigate helper " + kServiceFull,
                  "before helper " + kServiceFull + " target= cancel=1", "open " + kServiceFull},
                 10,
                 kBannerPage},
        LinkCase{"service_link_missing_reissued_in_banners",
                 "banners",
                 kService,
                 "",
                 0,
                 {"before banners " + kService + " target= cancel=1", "navigate banners " + kServiceFull,
                  "before banners " + kServiceFull + " target= cancel=0"},
                 0},
        LinkCase{"service_link_in_helper_guarded_as_received",
                 "helper",
                 kService,
                 "",
                 0,
                 {"before helper " + kService + " target= cancel=1", "open " + kService},
                 10,
                 kBannerPage},
        LinkCase{"other_sbextern_guarded_as_received",
                 "infos",
                 kOther,
                 "_sbextern",
                 0,
                 {"before infos " + kOther + " target=_sbextern cancel=1", "open " + kOther},
                 10},
        LinkCase{"other_sbexternsid_guarded_as_received",
                 "banners",
                 kOther,
                 "_sbexternsid",
                 0,
                 {"before banners " + kOther + " target=_sbexternsid cancel=1", "open " + kOther},
                 10},
        LinkCase{"other_in_banners_goes_ahead",
                 "banners",
                 kOther,
                 "",
                 0,
                 {"before banners " + kOther + " target= cancel=0"},
                 0},
        LinkCase{"other_case_target_goes_ahead_and_its_window_opens_outside_unguarded",
                 "infos",
                 kOther,
                 "_SID",
                 7,
                 {"before infos " + kOther + " target=_SID cancel=0", "open " + kOther, "newwindow infos refused"},
                 7},
        LinkCase{"new_window_of_banners_is_hosted_by_helper",
                 "banners",
                 kOther,
                 "_blank",
                 0,
                 {"before banners " + kOther + " target=_blank cancel=0", "registerasbrowser helper 1",
                  "newwindow banners host=helper", "before helper " + kOther + " target= cancel=1", "open " + kOther},
                 10},
        // A document of another host gets nothing of the session: its links
        // go ahead as they are, move nowhere and are not re-issued; only the
        // openings outside remain, as received.
        LinkCase{"foreign_document_service_link_goes_ahead_bare",
                 "banners",
                 kService,
                 "",
                 0,
                 {"before banners " + kService + " target= cancel=0"},
                 0,
                 kOther},
        LinkCase{
            "foreign_document_sid_stays_a_window_that_opens_outside_as_received",
            "banners",
            kService,
            "_sid",
            0,
            {"before banners " + kService + " target=_sid cancel=0", "registerasbrowser helper 1",
             "newwindow banners host=helper", "before helper " + kService + " target= cancel=1", "open " + kService},
            10,
            kOther},
        LinkCase{"foreign_document_sbextern_is_guarded_as_received",
                 "infos",
                 kService,
                 "_sbextern",
                 0,
                 {"before infos " + kService + " target=_sbextern cancel=1", "open " + kService},
                 10,
                 kOther},
        LinkCase{"foreign_document_sbexternsid_in_helper_is_not_reissued",
                 "helper",
                 kService,
                 "_sbexternsid",
                 0,
                 {"before helper " + kService + " target=_sbexternsid cancel=1", "open " + kService},
                 10,
                 kOther},
        // The helper shows no page: who started it is unknown.
        LinkCase{"unknown_starter_counts_as_another_host",
                 "helper",
                 kService,
                 "_sid",
                 0,
                 {"before helper " + kService + " target=_sid cancel=1", "open " + kService},
                 10},
        // The engine names only the service's origin for a link to another
        // host's page or under a strict referrer policy.
        LinkCase{"service_origin_alone_keeps_the_rules",
                 "banners",
                 kService,
                 "",
                 0,
                 {"before banners " + kService + " target= cancel=1", "navigate banners " + kServiceFull,
                  "before banners " + kServiceFull + " target= cancel=0"},
                 0,
                 ServiceBaseAddress() + "/"},
        LinkCase{"file_address_opens_nothing_but_counts",
                 "banners",
                 "file:///etc/passwd",
                 "_sbextern",
                 0,
                 {"before banners file:///etc/passwd target=_sbextern cancel=1", "refused file:///etc/passwd"},
                 10}),
    [](const ::testing::TestParamInfo<LinkCase>& test) { return std::string(test.param.name); });

// A script's window from banners is hosted by the helper, whose first navigation is cancelled and
// opened outside like a guarded click, setting the guard.
TEST_F(NavigationScenario, AScriptWindowOfBannersEndsInAGuardedOpening) {
  const std::vector<std::string> effects =
      RunAndAct("sessionid=S1;tan=T1;next=600", [&] { Os().OpenWindow("banners", kOther); });
  EXPECT_EQ(effects, (std::vector<std::string>{"registerasbrowser helper 1", "newwindow banners host=helper",
                                               "before helper " + kOther + " target= cancel=1", "open " + kOther}));
}

// With no click before it, the infos pane's window is refused and nothing opens outside.
TEST_F(NavigationScenario, AScriptWindowOfInfosWithoutAClickOpensNothing) {
  const std::vector<std::string> effects =
      RunAndAct("sessionid=S1;tan=T1;next=600", [&] { Os().OpenWindow("infos", kOther); });
  EXPECT_EQ(effects, (std::vector<std::string>{"newwindow infos refused"}));
}

TEST_F(NavigationScenario, AFailingReissueShowsTheErrorBoxAndThePaneKeepsItsPage) {
  // Lets the error box be recorded without the run stopping on it.
  Os().AutoCloseBoxes(100);
  std::string shown_before, shown_after;
  const std::vector<std::string> effects = RunAndAct("sessionid=S1;tan=T1;next=600", [&] {
    shown_before = Os().Shown("banners");
    // The next navigate in banners fails, which here is the re-issue of the service link clicked
    // below.
    Os().FailNavigate("banners", 1);
    Os().ClickLink("banners", kService);
    Os().At(1450, [&] { shown_after = Os().Shown("banners"); });
  });
  // The failed re-issue logs no navigate and no second before-navigate; only the cancelled
  // original remains.
  EXPECT_EQ(effects, (std::vector<std::string>{"before banners " + kService + " target= cancel=1"}));
  ASSERT_EQ(Os().ShownBoxes().size(), 1u);
  EXPECT_EQ(Os().ShownBoxes()[0].type, TMsgDlgType::mtError);
  EXPECT_FALSE(shown_before.empty());
  // The cancelled original never loaded and the re-issue failed, so the pane still shows the
  // banner page from before the click.
  EXPECT_EQ(shown_after, shown_before);
}

// Worked count: the opening at 1.2 s sets the guard to 10. Ticks at 2 s to 10 s, nine of them,
// take it to 1, so the 10.5 s click is swallowed. The 11 s tick takes it to 0, so the 11.2 s click
// opens and sets 10 again.
TEST_F(NavigationScenario, TheGuardSwallowsClicksUntilTheTenthTick) {
  // Guarded clicks at 1.2 s (opens, guard 10), 10.5 s (after nine ticks the
  // guard is 1: swallowed) and 11.2 s (after the tenth: opens).
  std::vector<std::int32_t> guards;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(ServiceWith("sessionid=S1;tan=T1;next=600"));
        // `at` is captured by value so each click gets its own address and its own reading 0.1 s
        // later.
        for (const std::int64_t at : {1200, 10500, 11200}) {
          os.At(at, [&, at] {
            os.ClickLink("helper", kOther + "?n=" + std::to_string(at));
            os.At(at + 100, [&] { guards.push_back(BarInspector::clickguard(Bar())); });
          });
        }
      },
      11400);
  // Only the clicks made with the guard at 0 reach the shell; the swallowed one leaves no opening.
  EXPECT_EQ(Os().Openings(), (std::vector<std::string>{kOther + "?n=1200", kOther + "?n=11200"}));
  EXPECT_EQ(guards, (std::vector<std::int32_t>{10, 1, 10}));
}

// A banner type from the reply and, after a guarded opening, the type, halted state and countdown
// expected at 1.3 s.
struct TypeCase {
  std::int32_t typ;
  std::int32_t typ_after;
  bool halted_after;
  std::int32_t countdown_after;
};

void PrintTo(const TypeCase& c, std::ostream* out) { *out << "typ=" << c.typ; }

class BannerTypeAfterOpening : public NavigationScenario, public ::testing::WithParamInterface<TypeCase> {};

// A type 1 banner turns to 0 with the countdown set to 5. Type 2 stays and halts with its
// countdown left at 600. Type 0 changes nothing, so the 1 s tick's 599 remains.
TEST_P(BannerTypeAfterOpening, OnlyType1TurnsTo0WithTheNextBannerIn5) {
  const TypeCase& c = GetParam();
  std::int32_t typ = -1, countdown = -1;
  // Starts opposite to the expected value, so the check fails if the 1.3 s reading never ran.
  bool halted = !c.halted_after;
  // The record names no session, so only the "next" and "typ" fields are applied.
  std::vector<std::string> effects = RunAndAct("next=600;typ=" + std::to_string(c.typ), [&] {
    Os().ClickLink("helper", kOther);
    Os().At(1300, [&] {
      typ = BarInspector::bannertyp(Bar());
      halted = BarInspector::halted(Bar());
      countdown = BarInspector::countdown(Bar());
    });
  });
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.back(), "open " + kOther);
  EXPECT_EQ(typ, c.typ_after);
  EXPECT_EQ(halted, c.halted_after);
  EXPECT_EQ(countdown, c.countdown_after);
}

// One active tick at 1 s has taken an unhalted 600 to 599.
INSTANTIATE_TEST_SUITE_P(Types, BannerTypeAfterOpening,
                         ::testing::Values(TypeCase{1, 0, false, 5}, TypeCase{2, 2, true, 600},
                                           TypeCase{0, 0, false, 599}));

// A click swallowed by the guard changes neither the type, the countdown left by the 1 s tick, nor
// the guard itself.
TEST_F(NavigationScenario, ASwallowedClickLeavesABannerOfType1Alone) {
  std::int32_t typ = -1, countdown = -1, guard = -1;
  const std::vector<std::string> effects = RunAndAct("next=600;typ=1", [&] {
    Bar().SetClickGuard(1);
    Os().ClickLink("helper", kOther);
    Os().At(1300, [&] {
      typ = BarInspector::bannertyp(Bar());
      countdown = BarInspector::countdown(Bar());
      guard = BarInspector::clickguard(Bar());
    });
  });
  EXPECT_EQ(effects, (std::vector<std::string>{"before helper " + kOther + " target= cancel=1"}));
  EXPECT_EQ(typ, 1);
  EXPECT_EQ(countdown, 599);
  EXPECT_EQ(guard, 1);
}

// The type 1 opening at 1.2 s sets the countdown to 5. The ticks at 2, 3, 4, 5 and 6 s run it out,
// so the next banner pair is requested between the 5.9 s and 6.1 s snapshots.
TEST_F(NavigationScenario, AGuardedOpeningOfType1LoadsTheNextBannerFiveTicksLater) {
  // Formats each call as "pane url" so both snapshots compare as plain lists.
  auto addresses = [](const std::vector<headless::NavigateCall>& calls) {
    std::vector<std::string> urls;
    for (const headless::NavigateCall& call : calls) urls.push_back(call.pane + " " + call.url);
    return urls;
  };
  std::vector<std::string> before_fifth_tick, after_fifth_tick;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        // No session in the record, so every re-issue carries an empty sbsid and tan.
        os.SetWeb(ServiceWith("next=600;typ=1"));
        os.At(1200, [&] { os.ClickLink("helper", kOther); });
        os.At(5900, [&] { before_fifth_tick = addresses(os.Navigations()); });
        os.At(6100, [&] { after_fifth_tick = addresses(os.Navigations()); });
      },
      6200);
  const std::string banner = "banners " + BannerPageAddress();
  // The empty query values come from the record naming no session.
  const std::string reissued = banner + "?sbsid=&tan=&barversion=" + kVersion;
  EXPECT_EQ(before_fifth_tick, (std::vector<std::string>{banner, reissued}));
  // The pair from start-up is followed by exactly one new pair, the one the countdown of 5 brought
  // about.
  EXPECT_EQ(after_fifth_tick, (std::vector<std::string>{banner, reissued, banner, reissued}));
}

}  // namespace
}  // namespace divozar
