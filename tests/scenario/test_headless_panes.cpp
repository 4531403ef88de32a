// The scripted browser panes and the headless windows, as the desktop's
// panes and windows behave: navigations, loads, frames, new windows,
// documents, window state and WM_COPYDATA.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/components/application.h"
#include "platform/components/browser.h"
#include "platform/components/exceptions.h"
#include "platform/components/form.h"

namespace divozar {
namespace {

using headless::Page;
using ::testing::ElementsAre;

// A small form with two panes, as the bar hosts them.
class PaneForm : public TForm {
 public:
  // The caption "Panes" is the name by which the last test asks the headless platform for this
  // window's rectangle, visibility and topmost state.
  explicit PaneForm(TApplication& app) : TForm(app, "Panes") {}
  TWebBrowser* banners = nullptr;
  TWebBrowser* helper = nullptr;
  // Copied by WMCopyData on each message, so a test can read the last message's has_data and
  // dwData after the loop has run.
  TWMCopyData last_copy_data;
  int copy_data_count = 0;

  // Sets Result to 7, which the platform logs as "copydata reply 7"; the count lets a test check
  // that one sent message arrives once.
  void WMCopyData(TWMCopyData& message) override {
    last_copy_data = message;
    ++copy_data_count;
    message.Result = 7;
  }

 protected:
  // The names "banners" and "helper" are the keys the platform uses for Shown, ClickLink,
  // OpenWindow and FailNavigate; the bounds set here are replaced in the window test.
  void CreateComponents() override {
    SetBounds(5, 6, 300, 64);
    banners = Add<TWebBrowser>("banners", this, Application());
    helper = Add<TWebBrowser>("helper", this, Application());
  }
};

// Builds an application and a PaneForm on the fixture's platform for each test, and records each
// pane's BeforeNavigate2 and DocumentComplete events in order.
class HeadlessPanesTest : public BarScenario {
 protected:
  void SetUp() override {
    // CreateForm is what sets form_, which the lines below use at once; the form belongs to app_.
    app_ = std::make_unique<TApplication>(Os());
    app_->CreateForm(form_);
    // Writes " frame" when pDisp is non-null, so a frame's event can be told from the pane's own;
    // cancel_banners_ lets a test refuse each banners navigation while it is set.
    form_->banners->OnBeforeNavigate2 = [this](TWebBrowser* sender, const void* pDisp, std::string& url, int&,
                                               std::string& target, std::string&, std::string&, bool& cancel) {
      events_.push_back("before " + sender->Name() + " " + url + " [" + target + "]" + (pDisp ? " frame" : ""));
      cancel = cancel_banners_;
    };
    // The helper only records and never cancels, and writes no frame marker.
    form_->helper->OnBeforeNavigate2 = [this](TWebBrowser* sender, const void*, std::string& url, int&,
                                              std::string& target, std::string&, std::string&, bool&) {
      events_.push_back("before " + sender->Name() + " " + url + " [" + target + "]");
    };
    // The pane reads the documents of "svc" only, between the record's tags.
    form_->banners->DocumentReading = {[](const std::string& address) { return address.starts_with("http://svc/"); },
                                       "<divozar>", "</divozar>"};
    // Keeps pDisp and the virtual time, so a test can tell the frames' completions from the page's
    // (whose pDisp is the pane's Application()) and check latency.
    form_->banners->OnDocumentComplete = [this](TWebBrowser*, const void* pDisp, std::string& url) {
      completions_.push_back({pDisp, url, Os().Now()});
    };
  }

  void TearDown() override { app_.reset(); }

  // Runs the loop until `time` (virtual ms).
  void RunTo(std::int64_t time) {
    // An empty event at `time` keeps something scheduled, since RunUntil throws std::logic_error
    // when it would wait with nothing due; the clock then jumps to it.
    Os().At(time, [] {});
    Os().Loop().RunUntil([&] { return Os().Now() >= time; });
  }

  struct Completion {
    const void* pDisp;
    std::string url;
    std::int64_t time;
  };

  std::unique_ptr<TApplication> app_;
  PaneForm* form_ = nullptr;
  std::vector<std::string> events_;
  std::vector<Completion> completions_;
  bool cancel_banners_ = false;
};

// Two frames and a latency of 120 ms: one BeforeNavigate2, then three completions all at 120,
// first the two frames with distinct non-null pDisp, then the page with the pane's own
// Application().
TEST_F(HeadlessPanesTest, ANavigationAsksFirstThenCompletesEachFrameAndThePageAfterItsLatency) {
  Page page;
  page.body = "<divozar>next=30</divozar>";
  page.frames = 2;
  page.latency_ms = 120;
  // Any other address gets a default Page.
  Os().SetWeb([&](const std::string& url) { return url == "http://svc/page" ? page : Page{}; });

  form_->banners->Navigate("http://svc/page", navNoHistory);
  EXPECT_TRUE(events_.empty()) << "BeforeNavigate2 is an event of its own, not raised inside Navigate";
  RunTo(500);

  EXPECT_THAT(events_, ElementsAre("before banners http://svc/page []"));
  ASSERT_EQ(completions_.size(), 3u);
  const void* own = form_->banners->Application();
  EXPECT_NE(completions_[0].pDisp, nullptr);
  EXPECT_NE(completions_[1].pDisp, nullptr);
  EXPECT_NE(completions_[0].pDisp, completions_[1].pDisp);
  EXPECT_NE(completions_[0].pDisp, own);
  EXPECT_EQ(completions_[2].pDisp, own);
  // The navigation starts at time 0 and every completion lands at 0 + 120; frames add no latency
  // of their own.
  for (const Completion& c : completions_) EXPECT_EQ(c.time, 120);
  EXPECT_EQ(Os().Shown("banners"), "http://svc/page");
  // Only the text between "<divozar>" and "</divozar>" is read, so the excerpt is "next=30".
  EXPECT_EQ(form_->banners->Document()->BodyExcerpt(), "next=30");
  EXPECT_THAT(Os().Navigations(), ElementsAre(::testing::Field(&headless::NavigateCall::flags, navNoHistory)));
}

// A cancelled navigation and a failing load both leave no completion, no Document and nothing
// shown, though both BeforeNavigate2 calls are recorded.
TEST_F(HeadlessPanesTest, CancelledNavigationsAndFailedLoadsChangeNothing) {
  Page broken;
  broken.fail = true;
  // Page{"text/html", "x"} sets the content type, then the body.
  Os().SetWeb([&](const std::string& url) { return url == "http://svc/broken" ? broken : Page{"text/html", "x"}; });

  cancel_banners_ = true;
  form_->banners->Navigate("http://svc/cancelled");
  RunTo(200);
  cancel_banners_ = false;
  form_->banners->Navigate("http://svc/broken");
  RunTo(400);

  EXPECT_TRUE(completions_.empty());
  EXPECT_EQ(form_->banners->Document(), nullptr);
  EXPECT_EQ(Os().Shown("banners"), "");
  ASSERT_EQ(Os().BeforeNavigates().size(), 2u);
  EXPECT_TRUE(Os().BeforeNavigates()[0].cancelled);
  EXPECT_FALSE(Os().BeforeNavigates()[1].cancelled);
  EXPECT_THAT(Os().Log(), ::testing::Contains("loadfailed banners http://svc/broken"));
}

// The slow page would finish at 0 + 100; the fast one starts at 10 and finishes at 10 + 20 = 30,
// and only that completion is reported.
TEST_F(HeadlessPanesTest, ANewerLoadSupersedesAPendingOne) {
  Os().SetWeb([](const std::string& url) {
    Page page;
    page.body = url;
    page.latency_ms = url == "http://svc/slow" ? 100 : 20;
    return page;
  });
  form_->banners->Navigate("http://svc/slow");
  Os().At(10, [&] { form_->banners->Navigate("http://svc/fast"); });
  RunTo(300);

  ASSERT_EQ(completions_.size(), 1u);
  EXPECT_EQ(completions_[0].url, "http://svc/fast");
  EXPECT_EQ(completions_[0].time, 30);
  EXPECT_EQ(Os().Shown("banners"), "http://svc/fast");
}

// A "svc" document gives its excerpt between the tags, or nullopt when it has no body, and throws
// EBrowserError when it is not HTML; an "other" document gives nullopt without throwing and leaves
// no "read" line.
TEST_F(HeadlessPanesTest, DocumentsReadAsTheirContentAndTheirAddressAllow) {
  struct Case {
    std::string address;
    Page page;
    bool throws;
    std::optional<std::string> excerpt;
    bool read;  // the pane took something of the document
  };
  const Case cases[] = {
      {"http://svc/doc", {"text/html; charset=utf-8", "<p>a</p><divozar>b</divozar>c"}, false, "b", true},
      {"http://svc/doc", {"text/html", std::nullopt}, false, std::nullopt, true},
      {"http://svc/doc", {"text/plain", "plain"}, true, std::nullopt, true},
      {"http://svc/doc", {"image/png", std::nullopt}, true, std::nullopt, true},
      // Another host's document gives nothing away, whatever its type.
      {"http://other/doc", {"text/html", "<divozar>b</divozar>"}, false, std::nullopt, false},
      {"http://other/doc", {"text/plain", "plain"}, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + " " + c.page.content_type);
    Os().ClearLog();
    // The lambda refers to the current case only; it is replaced before each navigation.
    Os().SetWeb([&](const std::string&) { return c.page; });
    form_->banners->Navigate(c.address);
    // The clock carries over from case to case, so each case runs 100 virtual ms past the current
    // time.
    RunTo(Os().Now() + 100);
    auto document = form_->banners->Document();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Address(), c.address);
    if (c.throws) {
      EXPECT_THROW(document->BodyExcerpt(), EBrowserError);
    } else {
      EXPECT_EQ(document->BodyExcerpt(), c.excerpt);
    }
    // The log is cleared at the start of each case, so the count holds only this case's reads.
    EXPECT_EQ(std::count(Os().Log().begin(), Os().Log().end(), "read banners " + c.address), c.read ? 1 : 0);
  }
}

// The first frame reports the listed address and the second the page's own; the page's completion
// and Shown follow replaced_address, while Document() keeps the address that was navigated.
TEST_F(HeadlessPanesTest, FramesAndReplacedAddressesAsTheEngineReportsThem) {
  Page page;
  page.body = "<divozar>next=30</divozar>";
  page.frames = 2;
  page.frame_addresses = {"http://other/ad"};
  page.replaced_address = "http://svc/fake";
  Os().SetWeb([&](const std::string&) { return page; });
  form_->banners->Navigate("http://svc/page");
  RunTo(500);

  ASSERT_EQ(completions_.size(), 3u);
  EXPECT_EQ(completions_[0].url, "http://other/ad");
  EXPECT_EQ(completions_[1].url, "http://svc/page");  // a frame not listed: the page's address
  EXPECT_EQ(completions_[2].url, "http://svc/fake");  // the page's event follows what it says of itself
  EXPECT_EQ(Os().Shown("banners"), "http://svc/fake");
  EXPECT_EQ(form_->banners->Document()->Address(), "http://svc/page");
}

// FailNavigate makes the next two Navigate calls throw; the third succeeds, and Navigations()
// holds only that one, so failed calls are not recorded.
TEST_F(HeadlessPanesTest, AFailingNavigateThrowsTheGivenNumberOfTimes) {
  Os().FailNavigate("banners", 2);
  for (int i = 0; i < 2; ++i) {
    try {
      form_->banners->Navigate("http://svc/a");
      ADD_FAILURE() << "Navigate " << i << " did not fail";
    } catch (const EBrowserError& error) {
      EXPECT_STREQ(error.what(), "Navigation fehlgeschlagen");
    }
  }
  form_->banners->Navigate("http://svc/a");
  RunTo(100);
  EXPECT_EQ(Os().Navigations().size(), 1u);
  EXPECT_EQ(Os().Shown("banners"), "http://svc/a");
}

// While the OnNewWindow2 handler leaves ppDisp alone, a new window is refused and logged; once it
// hands over the helper's Application(), "_sbextern" links and scripted windows load in the helper
// with an empty target.
TEST_F(HeadlessPanesTest, LinksToOtherWindowsGoThroughTheNewWindowHost) {
  bool host_in_helper = false;
  form_->banners->OnNewWindow2 = [&](TWebBrowser*, TBrowserApplication& ppDisp, bool&) {
    if (host_in_helper) ppDisp = form_->helper->Application();
  };

  Os().ClickLink("banners", "http://svc/self", "_top");
  Os().ClickLink("banners", "http://svc/refused", "_blank");
  RunTo(100);
  host_in_helper = true;
  Os().ClickLink("banners", "http://svc/hosted", "_sbextern");
  Os().OpenWindow("banners", "http://svc/scripted");
  RunTo(200);

  EXPECT_THAT(events_,
              ElementsAre("before banners http://svc/self [_top]", "before banners http://svc/refused [_blank]",
                          "before banners http://svc/hosted [_sbextern]", "before helper http://svc/hosted []",
                          "before helper http://svc/scripted []"));
  // "_top" stays in the banners pane; the refused "_blank" link shows nothing there.
  EXPECT_EQ(Os().Shown("banners"), "http://svc/self");
  EXPECT_EQ(Os().Shown("helper"), "http://svc/scripted");
  EXPECT_THAT(Os().Log(), ::testing::Contains("newwindow banners refused"));
}

// Any kind other than BarLoad or Document, Unknown included, leaves the switch and gives
// "unknown".
std::string Describe(const TNavigationStarter& starter) {
  switch (starter.kind) {
    case TNavigationStarter::TKind::BarLoad:
      return "bar";
    case TNavigationStarter::TKind::Document:
      return starter.address;
    case TNavigationStarter::TKind::Unknown:
      break;
  }
  return "unknown";
}

// Each event tells who started it, while it is handled: the pane's own load,
// the page (or a given document) whose link it is, the page that asked for a
// new window; a nested event its own, and the outer one its own again after.
TEST_F(HeadlessPanesTest, EachNavigationTellsWhoStartedIt) {
  std::vector<std::string> starters;
  auto record = [&](TWebBrowser* sender, const void*, std::string& url, int& flags, std::string& target,
                    std::string& post_data, std::string& headers, bool& cancel) {
    starters.push_back(sender->Name() + " " + url + ": " + Describe(sender->NavigationStarter()));
    if (url != "http://svc/nest") return;
    std::string inner = "http://svc/inner";
    sender->RaiseBeforeNavigate2(nullptr, inner, flags, target, post_data, headers, cancel,
                                 TNavigationStarter::FromDocument("http://inner.example/"));
    starters.push_back("after inner: " + Describe(sender->NavigationStarter()));
  };
  form_->banners->OnBeforeNavigate2 = record;
  form_->helper->OnBeforeNavigate2 = record;
  form_->banners->OnNewWindow2 = [&](TWebBrowser*, TBrowserApplication& ppDisp, bool&) {
    ppDisp = form_->helper->Application();
  };

  // No page is shown in the helper yet, so its link's starter is unknown.
  Os().ClickLink("helper", "http://svc/nobody");  // the helper shows no page
  form_->banners->Navigate("http://svc/page");
  RunTo(100);
  Os().ClickLink("banners", "http://svc/link");
  Os().ClickFrameLink("banners", 0, "http://svc/framed", "http://ad.example/frame");
  // The window's event in the helper comes last in the expected list, after the nested events,
  // although OpenWindow is called before the nest click.
  Os().OpenWindow("banners", "http://svc/window");
  Os().ClickLink("banners", "http://svc/nest", "", "http://svc/");
  RunTo(200);

  EXPECT_THAT(
      starters,
      ElementsAre("helper http://svc/nobody: unknown", "banners http://svc/page: bar",
                  "banners http://svc/link: http://svc/page", "banners http://svc/framed: http://ad.example/frame",
                  "banners http://svc/nest: http://svc/", "banners http://svc/inner: http://inner.example/",
                  "after inner: http://svc/", "helper http://svc/window: http://svc/page"));
  // Outside any event the starter is unknown again, so it is set only while an event is handled.
  EXPECT_EQ(Describe(form_->banners->NavigationStarter()), "unknown");
}

// The rectangle is (left, top, right, bottom): 0 + 1024 = 1024 and 674 + 64 = 738; the handle
// stays the same through show, topmost and move.
TEST_F(HeadlessPanesTest, FormWindowsAndCopyDataReachTheMainForm) {
  const THandle handle = form_->Handle();
  form_->ShowForm();
  form_->Window().SetTopmost();
  form_->SetBounds(0, 674, 1024, 64);
  // These arguments come back as has_data and dwData of the message the form receives.
  Os().SendCopyData(true, 95);
  RunTo(10);

  EXPECT_EQ(Os().MainForm(), form_);
  EXPECT_EQ(form_->Handle(), handle);
  EXPECT_EQ(Os().WindowRect("Panes"), (TRect{0, 674, 1024, 738}));
  EXPECT_TRUE(Os().WindowVisible("Panes"));
  EXPECT_TRUE(Os().WindowTopmost("Panes"));
  EXPECT_FALSE(Os().SkipsTaskbar("Panes"));
  EXPECT_EQ(form_->copy_data_count, 1);
  EXPECT_TRUE(form_->last_copy_data.has_data);
  EXPECT_EQ(form_->last_copy_data.dwData, 95u);
  for (const char* line :
       {"move Panes 0,674 1024x64", "show Panes", "topmost Panes", "copydata 95", "copydata reply 7"}) {
    EXPECT_THAT(Os().Log(), ::testing::Contains(line));
  }

  // Destroying the application clears the main form and hides its window.
  app_.reset();
  EXPECT_EQ(Os().MainForm(), nullptr);
  EXPECT_FALSE(Os().WindowVisible("Panes"));
}

}  // namespace
}  // namespace divozar
