// The banner cycle on the headless platform: readings of the reply record,
// the countdown's reloads, layouts, frames, failing documents and requests.
#include <gmock/gmock.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "banner_service.h"
#include "bar_inspector.h"
#include "fixture.h"
#include "settings/build_config.h"

namespace divozar {
namespace {

using namespace std::string_literals;
using BI = BarInspector;

// The build's version setting, expected as the barversion parameter of every request address.
const std::string kVersion = DIVOZAR_BAR_VERSION_SETTING;

class BannerCycle : public BarScenario {};

TEST_F(BannerCycle, ReadsTheRecordBetweenParagraphs) {
  BannerService service({RecordPage("guthaben=12,50 EUR;next=30;typ=1")});
  std::string caption, parameters, infotext, rightmode;
  std::int32_t countdown = 0, typ = 0, layout = -1;
  bool halted = true, panel3 = false;
  std::vector<headless::NavigateCall> navigations;
  std::vector<std::string> openings;
  std::vector<headless::Box> boxes;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        os.At(10, [&] {  // values that the reading must clear
          // SetSessionId, SetTan and SetInfoLine put values in place that a record without those
          // pieces must clear.
          Bar().SetSessionId("alt");
          Bar().SetTan("alt");
          Bar().SetInfoLine("alt");
        });
        os.At(500, [&] {
          TDivozar& bar = Bar();
          caption = ControlOf<TLabel>(bar, "guthaben").Caption();
          // AppendParameters shows the session and TAN that the next request would carry.
          parameters = bar.AppendParameters(BannerPageAddress()).address;
          infotext = ControlOf<TLabel>(bar, "infotext").Caption();
          openings = os.Openings();
          boxes = os.ShownBoxes();
          rightmode = BI::rightmode(bar);
          countdown = BI::countdown(bar);
          typ = BI::bannertyp(bar);
          halted = BI::halted(bar);
          layout = BI::bannerlayout(bar);
          panel3 = ControlOf(bar, "Panel3").Visible();
          navigations = os.Navigations();
        });
      },
      600);

  EXPECT_EQ(caption, "12,50 EUR");
  EXPECT_EQ(countdown, 30);
  EXPECT_EQ(typ, 1);
  EXPECT_FALSE(halted);
  EXPECT_EQ(layout, 0);
  EXPECT_TRUE(panel3);
  EXPECT_EQ(parameters, BannerPageAddress() + "?sbsid=&tan=&barversion=" + kVersion);  // no session, no TAN
  EXPECT_TRUE(openings.empty());                                                       // no pop-up
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(infotext, "");
  EXPECT_EQ(rightmode, "");
  // The record has no right= piece, so the right-hand pane must not be loaded.
  for (const headless::NavigateCall& call : navigations) EXPECT_NE(call.pane, "infos") << call.url;
}

TEST_F(BannerCycle, CountdownFollowsTheNextPiece) {
  struct Case {
    std::string piece;
    std::int32_t countdown;
    int requests;  // banner requests by the time of the check
  };
  // Values that cannot be read as a number give the 45 also seen after a page without a record.
  // Examples from the list: "$1E", "x1E" and "0X1e" read as 30, "$FFFFFFFF" as -1, and
  // "2147483648", one past the int32 maximum, as 45. The value 0 and anything below -25 request
  // again at once; below -25 also restarts the countdown at -20.
  const std::vector<Case> cases = {
      {"next=30", 30, 1},         {"Next=30", 30, 1},
      {"NEXT=30", 30, 1},         {"next =30", 45, 1},
      {"next= 30", 30, 1},        {"   next=30   ", 30, 1},
      {"next=30x", 45, 1},        {"next=3 0", 45, 1},
      {"next=+-3", 45, 1},        {"next=", 45, 1},
      {"next=\t30", 45, 1},       {"next=$1E", 30, 1},
      {"next=x1E", 30, 1},        {"next=0X1e", 30, 1},
      {"next=010", 10, 1},        {"next=2147483647", 2147483647, 1},
      {"next=2147483648", 45, 1}, {"next=$FFFFFFFF", -1, 1},
      {"next=$123456789", 45, 1}, {"next=-25", -25, 1},
      {"next=10;next=20", 10, 1}, {"next=0", 0, 2},  // requested again within the reading
      {"next=-30", -20, 2},                          // requested again, and the countdown restarts at -20
      {"next=-26", -20, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    // A fresh platform for each case. The registry file in the folder is shared across cases.
    ResetPlatform();
    BannerService service({RecordPage(c.piece)});
    std::int32_t countdown = 0;
    int requests = 0;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.SetWeb(service.Web());
          os.At(900, [&] {
            countdown = BI::countdown(Bar());
            requests = BannerRequests(os);
          });
        },
        950);
    // Checked at 900 ms, before the first tick at 1000.
    EXPECT_EQ(countdown, c.countdown);
    EXPECT_EQ(requests, c.requests);
  }
}

TEST_F(BannerCycle, ZeroReloadsAndTheTicksCountOnBelowZero) {
  BannerService service({RecordPage("next=0")});
  std::int32_t after_tick = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        os.At(1500, [&] { after_tick = BI::countdown(Bar()); });
      },
      1600);
  // next=0 requests again right away. The reload fails, no later reading happens, and tick 1 takes
  // 0 to -1.
  EXPECT_EQ(after_tick, -1);
  EXPECT_EQ(service.LoadedUrls().size(), 2u);  // the reload's page fails
}

TEST_F(BannerCycle, HaltedCountdownIgnoresTheTicks) {
  struct Case {
    std::string record;
    std::int32_t countdown;  // after five active ticks
    bool halted;
    int requests;
  };
  // typ=2 halts the countdown at 3. Otherwise five ticks take 3 to -2, and reaching 0 on the way
  // sends the second request, whose page fails.
  const std::vector<Case> cases = {
      {"next=3;typ=2", 3, true, 1},
      {"next=3;typ=1", -2, false, 2},
      {"next=3", -2, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    ResetPlatform();
    BannerService service({RecordPage(c.record)});
    std::int32_t countdown = 0;
    bool halted = false;
    int requests = 0;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.SetWeb(service.Web());
          os.At(5500, [&] {
            countdown = BI::countdown(Bar());
            halted = BI::halted(Bar());
            requests = BannerRequests(os);
          });
        },
        5600);
    EXPECT_EQ(countdown, c.countdown);
    EXPECT_EQ(halted, c.halted);
    EXPECT_EQ(requests, c.requests);
  }
}

// Each reading applies all nine values; a page without a record clears what
// it carries no value for, except the balance.
TEST_F(BannerCycle, SuccessiveReadingsApplyEveryValue) {
  headless::Page no_record;
  no_record.body = "<p>kein Datensatz</p>";
  BannerService service({
      RecordPage("next=0"),
      RecordPage("sessionid=S1;tan=T1;guthaben=5 EUR;infoline=Hallo;banners=1;next=0;typ=2"),
      RecordPage("guthaben=;next=0"),
      no_record,
  });
  struct Snapshot {
    std::string caption, parameters, infotext;
    std::int32_t layout = 0, typ = 0;
    bool halted = false, panel3 = false;
  };
  std::vector<Snapshot> before_load;  // the state after each reading
  Snapshot last;
  auto take = [&] {
    TDivozar& bar = Bar();
    return Snapshot{ControlOf<TLabel>(bar, "guthaben").Caption(),
                    bar.AppendParameters(BannerPageAddress()).address,
                    ControlOf<TLabel>(bar, "infotext").Caption(),
                    BI::bannerlayout(bar),
                    BI::bannertyp(bar),
                    BI::halted(bar),
                    ControlOf(bar, "Panel3").Visible()};
  };
  std::int32_t countdown = 0;
  // The hook runs before each load, so before_load[i] holds the state left by reading i - 1.
  // before_load[0] is the state before any reading.
  service.BeforeLoad([&](std::size_t) { before_load.push_back(take()); });
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        os.At(900, [&] {
          last = take();
          countdown = BI::countdown(Bar());
        });
      },
      950);

  ASSERT_EQ(before_load.size(), 4u);
  // The first record carries no balance, so the caption still shows the bar's initial text.
  EXPECT_EQ(before_load[1].caption, "bitte einloggen");  // no balance yet
  const Snapshot& second = before_load[2];
  EXPECT_EQ(second.caption, "5 EUR");
  EXPECT_EQ(second.parameters, BannerPageAddress() + "?sbsid=S1&tan=T1&barversion=" + kVersion);
  EXPECT_EQ(second.infotext, "Hallo");
  EXPECT_EQ(second.layout, 1);
  EXPECT_FALSE(second.panel3);
  EXPECT_EQ(second.typ, 2);
  EXPECT_TRUE(second.halted);
  // guthaben= with an empty value keeps the previous balance.
  EXPECT_EQ(before_load[3].caption, "5 EUR");  // an empty balance keeps it
  EXPECT_EQ(service.LoadedUrls()[2], BannerPageAddress() + "?sbsid=S1&tan=T1&barversion=" + kVersion);

  EXPECT_EQ(last.caption, "5 EUR");
  EXPECT_EQ(last.parameters, BannerPageAddress() + "?sbsid=&tan=&barversion=" + kVersion);
  EXPECT_EQ(last.infotext, "");
  EXPECT_EQ(last.layout, 0);
  EXPECT_TRUE(last.panel3);
  EXPECT_EQ(last.typ, 0);
  EXPECT_FALSE(last.halted);
  // The last page has no record, so the countdown falls back to 45.
  EXPECT_EQ(countdown, 45);
}

// Only the service's own pages may set its session: a page of another host
// in the banner pane, however it got there, reads as one without a record.
TEST_F(BannerCycle, AnotherHostsPageReadsAsOneWithoutARecord) {
  struct Case {
    const char* way;
    std::string url;
    std::string target;
    std::string content_type = "text/html";
    std::optional<std::string> replaced_address = std::nullopt;
  };
  const std::vector<Case> cases = {
      {"a link of the banner page", "http://other.example/werbung", ""},
      {"a _sid link naming the service in its query", "http://other.example/x?u=" + ServicePrefix(), "_sid"},
      // Not HTML, yet no error box: nothing of it is looked at.
      {"another host's text page", "http://other.example/text", "", "text/plain"},
      // Judged by the address it was loaded from, not by the one it gives
      // itself afterwards.
      {"a page of the service's host that calls itself a service page", ServiceBaseAddress() + "/werbung.html", "",
       "text/html", ServicePrefix() + "fake"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    ResetPlatform();
    const headless::Page own = RecordPage("sessionid=S1;tan=T1;guthaben=12,50 EUR;infoline=Hallo;next=600");
    headless::Page evil = RecordPage(
        "sessionid=EVIL;tan=EVIL;guthaben=999 EUR;popup=Gewonnen!;right=random;infoline=Böse;banners=1;next=7;typ=2");
    evil.content_type = c.content_type;
    evil.replaced_address = c.replaced_address;
    std::vector<std::string> log;
    std::string shown, caption, parameters, infotext;
    std::int32_t countdown = 0, typ = -1, layout = -1;
    std::vector<headless::NavigateCall> navigations;
    std::vector<headless::Box> boxes;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          // Only addresses under the banner page get the service's record. Every other address
          // gets the hostile record.
          os.SetWeb([&](const std::string& url) { return url.starts_with(BannerPageAddress()) ? own : evil; });
          // The link is clicked after the first reading at 500 ms, so the hostile page is the last
          // one read.
          os.At(500, [&] { os.ClickLink("banners", c.url, c.target); });
          os.At(1000, [&] {
            TDivozar& bar = Bar();
            shown = os.Shown("banners");
            caption = ControlOf<TLabel>(bar, "guthaben").Caption();
            parameters = bar.AppendParameters(BannerPageAddress()).address;
            infotext = ControlOf<TLabel>(bar, "infotext").Caption();
            countdown = BI::countdown(bar);
            typ = BI::bannertyp(bar);
            layout = BI::bannerlayout(bar);
            navigations = os.Navigations();
            boxes = os.ShownBoxes();
            log = os.Log();
          });
        },
        1100);
    EXPECT_EQ(shown, c.replaced_address.value_or(c.url));                                // the page was read
    // The log line "read banners <url>" marks a reading. Its absence shows that nothing was taken
    // from the hostile page.
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("read banners " + c.url)));      // nothing of it taken
    EXPECT_EQ(parameters, BannerPageAddress() + "?sbsid=&tan=&barversion=" + kVersion);  // session ended
    EXPECT_EQ(caption, "12,50 EUR");                                                     // the balance stays
    EXPECT_EQ(infotext, "");
    // The hostile next=7 is ignored, and the page counts as one without a record, giving 45.
    EXPECT_EQ(countdown, 45);
    EXPECT_EQ(typ, 0);
    EXPECT_EQ(layout, 0);
    EXPECT_TRUE(boxes.empty());
    for (const headless::NavigateCall& call : navigations) EXPECT_NE(call.pane, "infos") << call.url;
  }
}

TEST_F(BannerCycle, LayoutsPlaceTheBannerPane) {
  struct Geometry {
    std::int32_t layout;
    bool panel3;
    TAlign align;
    int left, width, client;
  };
  BannerService service(
      {RecordPage("banners=1;next=0"), RecordPage("banners=2;next=0"), RecordPage("banners=x;next=0")});
  std::vector<Geometry> seen;  // after each reading
  auto take = [&] {
    TDivozar& bar = Bar();
    const TWebBrowser& pane = ControlOf<TWebBrowser>(bar, "banners");
    return Geometry{BI::bannerlayout(bar), ControlOf(bar, "Panel3").Visible(), pane.Align(), pane.Left(), pane.Width(),
                    bar.ClientWidth()};
  };
  // Index 0 is skipped because no reading precedes the first load. Each later index records the
  // layout left by the previous reading.
  service.BeforeLoad([&](std::size_t index) {
    if (index > 0) seen.push_back(take());
  });
  RunProgram([&](headless::HeadlessPlatform& os) { os.SetWeb(service.Web()); }, 900);

  ASSERT_EQ(seen.size(), 3u);
  // Example: with a client width of 1069 (assumed for illustration), room = 1069 - 299 = 770, and
  // the pane starts at x = 298.
  const int room = seen[0].client - 299;  // right of the left panel, inside the main panel's bevel
  // banners=1: the banner pane alone fills the room.
  EXPECT_EQ(seen[0].layout, 1);
  EXPECT_FALSE(seen[0].panel3);
  EXPECT_EQ(seen[0].align, TAlign::alClient);
  EXPECT_EQ(seen[0].left, 298);
  EXPECT_EQ(seen[0].width, room);
  // banners=2: only stored.
  EXPECT_EQ(seen[1].layout, 2);
  EXPECT_FALSE(seen[1].panel3);
  EXPECT_EQ(seen[1].width, room);
  // Not a number: layout 0, 470 pixels beside the right-hand pane.
  EXPECT_EQ(seen[2].layout, 0);
  EXPECT_TRUE(seen[2].panel3);
  EXPECT_EQ(seen[2].align, TAlign::alLeft);
  EXPECT_EQ(seen[2].left, 298);
  EXPECT_EQ(seen[2].width, 470);
}

TEST_F(BannerCycle, EveryFrameAndThePageGiveOneReadingEach) {
  headless::Page framed = RecordPage("popup=Hallo;next=30");
  framed.frames = 2;
  BannerService service({framed});
  std::vector<headless::Box> boxes;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        // Closes each box after 100 ms so later readings are not blocked.
        os.AutoCloseBoxes(100);
        os.At(900, [&] { boxes = os.ShownBoxes(); });
      },
      950);
  // Two frames plus the page give three readings, so the pop-up text is shown three times.
  ASSERT_EQ(boxes.size(), 3u);
  for (const headless::Box& box : boxes) {
    EXPECT_EQ(box.caption, "Informationen");
    EXPECT_EQ(box.text, "Hallo");
  }
}

TEST_F(BannerCycle, AFrameOfAnotherHostReadsNothing) {
  // The banner page holds an ad of another host that reloads itself every
  // 300 ms; only the page's own completion reads the record.
  headless::Page framed = RecordPage("popup=http://pop.example/;right=standard;next=20");
  framed.frames = 1;
  framed.frame_addresses = {"http://other.example/ad"};
  BannerService service({framed}, BannerService::AfterTheList::RepeatLast);
  std::vector<std::string> openings;
  int right_loads = 0, requests = 0;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        // The frame reloads itself every 300 ms from 600 ms up to 19800 ms, 64 times in all.
        for (int time = 600; time < 20000; time += 300) {
          os.At(time, [&os] { os.ClickFrameLink("banners", 0, "http://other.example/ad"); });
        }
        os.At(20000, [&] {
          openings = os.Openings();
          for (const headless::NavigateCall& call : os.Navigations()) right_loads += call.pane == "infos" ? 1 : 0;
        });
        os.At(21500, [&] { requests = BannerRequests(os); });
      },
      22000);
  EXPECT_EQ(openings, std::vector<std::string>{"http://pop.example/"});
  EXPECT_EQ(right_loads, 1);
  // The countdown of 20 runs out at tick 20. The one second request, counted at 21500 ms, shows
  // that none of the frame reloads caused another.
  EXPECT_EQ(requests, 2);  // the countdown ran out: the banner rotates
}

TEST_F(BannerCycle, DocumentWithoutBodyChangesNothing) {
  headless::Page bodiless;
  bodiless.body = std::nullopt;
  BannerService service({bodiless});
  std::int32_t countdown = 0;
  std::string caption;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        os.At(900, [&] {
          countdown = BI::countdown(Bar());
          caption = ControlOf<TLabel>(Bar(), "guthaben").Caption();
        });
      },
      950);
  // With nothing read the countdown stays at -1, the same value as after a failed load.
  EXPECT_EQ(countdown, -1);
  EXPECT_EQ(caption, "bitte einloggen");
}

TEST_F(BannerCycle, NonHtmlDocumentShowsTheErrorBoxAndTheNextIsRead) {
  headless::Page pdf = RecordPage("guthaben=1 EUR;next=30");
  pdf.content_type = "application/pdf";
  BannerService service({pdf, RecordPage("guthaben=3 EUR;next=30")});
  std::int32_t countdown_after_error = 0, countdown = 0;
  std::string caption_after_error, caption;
  std::vector<headless::Box> boxes;
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        // Closes the error box after 300 ms so the program can go on.
        os.AutoCloseBoxes(300);
        os.At(900, [&] {
          countdown_after_error = BI::countdown(Bar());
          caption_after_error = ControlOf<TLabel>(Bar(), "guthaben").Caption();
        });
        // No reading: the countdown runs from -1 to below -25 and asks again.
        os.At(25900, [&] {
          countdown = BI::countdown(Bar());
          caption = ControlOf<TLabel>(Bar(), "guthaben").Caption();
          boxes = os.ShownBoxes();
        });
      },
      26000);

  // The PDF record is not read: neither its balance nor its countdown is applied.
  EXPECT_EQ(countdown_after_error, -1);
  EXPECT_EQ(caption_after_error, "bitte einloggen");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(boxes[0].caption, "Zantrel Divozar V2");
  EXPECT_EQ(service.LoadedUrls().size(), 2u);
  EXPECT_EQ(caption, "3 EUR");
  // From -1, 25 ticks reach -26 at 25000 ms, which is below -25, so the bar asks again. The second
  // page then sets 30 and "3 EUR".
  EXPECT_EQ(countdown, 30);
}

TEST_F(BannerCycle, WithoutAnyPageTheBarAsksEverySixActiveSeconds) {
  BannerService service({});  // every banner page fails to load
  std::vector<std::int64_t> request_times;
  // Records each request time in whole virtual seconds.
  service.BeforeLoad([&](std::size_t) { request_times.push_back(Os().Now() / 1000); });
  RunProgram(
      [&](headless::HeadlessPlatform& os) {
        os.SetWeb(service.Web());
        // (0, 0) is the bar's stored starting position, so the pointer shows no movement at first.
        os.SetPointer(TPoint{0, 0});
        // The pointer moves every few seconds, so the user stays active.
        for (int second = 10; second < 45; second += 10) {
          // The pointer moves at 10.5, 20.5, 30.5 and 40.5 s, each far inside the 60 active ticks,
          // so the user never goes idle.
          os.At(second * 1000 + 500, [&os, second] { os.SetPointer(TPoint{second, second}); });
        }
      },
      44500);
  // Request times: at start, then at second 25, then every 6 seconds.
  EXPECT_EQ(request_times, (std::vector<std::int64_t>{0, 25, 31, 37, 43}));
}

TEST_F(BannerCycle, FailingRequestsAreRetriedAFewTimesWithoutAWord) {
  struct Case {
    int failures;
    int failed_attempts;
    bool loaded;
  };
  // Up to two failures are retried until the page loads. From three failures on, the bar stops
  // after three attempts and stays at -1, with no box shown either way.
  const std::vector<Case> cases = {{0, 0, true}, {2, 2, true}, {3, 3, false}, {10, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failures);
    ResetPlatform();
    BannerService service({RecordPage("next=30")});
    int failed = 0;
    std::size_t boxes = 0;
    std::int32_t countdown = 0;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.SetWeb(service.Web());
          os.FailNavigate("banners", c.failures);
          os.At(900, [&] {
            for (const std::string& line : os.Log()) failed += line.starts_with("navigatefailed banners ") ? 1 : 0;
            boxes = os.ShownBoxes().size();
            countdown = BI::countdown(Bar());
          });
        },
        950);
    EXPECT_EQ(failed, c.failed_attempts);
    EXPECT_EQ(boxes, 0u);
    EXPECT_EQ(countdown, c.loaded ? 30 : -1);
  }
}

TEST_F(BannerCycle, HugeAndGarbledMarkupIsReadSafely) {
  std::string garbage;
  // The `s` suffix keeps the embedded NUL byte in each repeat. The loop builds a body of several
  // megabytes.
  for (int i = 0; i < 100000; ++i) garbage += "x\0\xff=\xfe\xc3;<b>&amp;</b>"s;
  garbage.append(3 << 20, '\xa0');
  struct Case {
    std::string body;
    std::string caption;
    std::int32_t countdown;
  };
  // The record's balance keeps its raw bytes, NUL included. A body with only a closing tag has no
  // record, so it gives 45. Three megabytes of nines are not a number and also give 45.
  const std::vector<Case> cases = {
      {"<divozar>" + garbage + ";guthaben=\xff\xfe 9\0x;next=30</divozar>"s, "\xff\xfe 9\0x"s, 30},
      {garbage + "</divozar>" + garbage, "bitte einloggen", 45},
      {"<divozar>next=" + std::string(3 << 20, '9') + "</divozar>", "bitte einloggen", 45},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    headless::Page page;
    page.body = c.body;
    BannerService service({page});
    std::string caption;
    std::int32_t countdown = 0;
    // Starts at 1, so the check fails if the observation never runs.
    std::size_t boxes = 1;
    RunProgram(
        [&](headless::HeadlessPlatform& os) {
          os.SetWeb(service.Web());
          os.At(900, [&] {
            caption = ControlOf<TLabel>(Bar(), "guthaben").Caption();
            countdown = BI::countdown(Bar());
            boxes = os.ShownBoxes().size();
          });
        },
        950);
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(countdown, c.countdown);
    EXPECT_EQ(boxes, 0u);
  }
}

}  // namespace
}  // namespace divozar
