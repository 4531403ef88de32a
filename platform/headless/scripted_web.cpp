/*
 * Simulates a browser engine's panes for headless tests in virtual time. Each ScriptedPane
 * registers itself by name with ScriptedWeb, and later events always look it up again by that
 * name, so a pane destroyed in between is simply skipped. A navigation is recorded, may be made to
 * fail, and then posts BeforeNavigate2 as a separate event; if it is not cancelled, Load asks the
 * Web function for the page and schedules Complete after the page's latency. Complete builds the
 * document and posts DocumentComplete for each frame and then for the pane. The pane's load_
 * counter makes stale completions drop out.
 */
#include "platform/headless/scripted_web.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/components/exceptions.h"
#include "platform/headless/control_watch.h"

namespace divozar::headless {

namespace {

// Only an HTML document offers a body: "text/html", parameters allowed.
bool IsHtml(const std::string& content_type) {
  // Keeps only the media type before any parameters: "Text/HTML ; charset=utf-8" becomes
  // "Text/HTML " here and "text/html" after the next two lines; with no ';' find gives npos and
  // the whole string is kept.
  std::string media = content_type.substr(0, content_type.find(';'));
  media.erase(std::remove_if(media.begin(), media.end(), [](unsigned char c) { return std::isspace(c); }), media.end());
  std::transform(media.begin(), media.end(), media.begin(), [](unsigned char c) { return std::tolower(c); });
  return media == "text/html";
}

// A document that holds only what the pane was allowed to read when its load completed.
class ScriptedDocument : public TWebDocument {
 public:
  // `read`: whether the pane's reading let it take the excerpt.
  ScriptedDocument(std::string address, bool read, bool is_html, std::optional<std::string> excerpt)
      : address_(std::move(address)), read_(read), is_html_(is_html), excerpt_(std::move(excerpt)) {}

  // An unreadable document gives nullopt whatever its type; a readable non-HTML one throws
  // EBrowserError; a readable HTML one gives the excerpt, which is itself nullopt when the page
  // had no body.
  std::optional<std::string> BodyExcerpt() override {
    if (!read_) return std::nullopt;
    if (!is_html_) throw EBrowserError("Schnittstelle nicht unterstützt");
    return excerpt_;
  }

  std::string Address() override { return address_; }

 private:
  std::string address_;
  bool read_;
  bool is_html_;
  std::optional<std::string> excerpt_;
};

// Targets that stay in the pane; any other name asks for a new window.
bool StaysInPane(const std::string& target) {
  // The empty target counts as the pane itself, while a name such as "_blank" or "results" leads
  // to AskForNewWindow.
  return target.empty() || target == "_self" || target == "_top" || target == "_parent";
}

// The page of the default Web: an empty body for any address, with every other Page field left at
// its default.
Page EmptyHtmlPage(const std::string&) {
  Page page;
  page.body = std::string();
  return page;
}

}  // namespace

// A pane registers under its browser's name for as long as it lives; the web reaches it only
// through that name.
class ScriptedPane : public BrowserPeer {
 public:
  ScriptedPane(TWebBrowser& browser, ScriptedWeb& web)
      : browser_(browser), web_(web), watch_(browser, web.record_), name_(browser.Name()) {
    // A second pane with the same name replaces the entry, so Find reaches the newest one.
    web_.panes_[name_] = this;
  }

  ~ScriptedPane() override {
    auto found = web_.panes_.find(name_);
    // Erases only its own entry, so destroying an older pane does not unregister a newer one with
    // the same name.
    if (found != web_.panes_.end() && found->second == this) web_.panes_.erase(found);
  }

  void Sync() override { watch_.Sync(); }

  void Navigate(const std::string& url, int flags, const std::optional<std::string>& target_frame,
                const std::optional<std::string>& post_data, const std::optional<std::string>& headers) override {
    web_.Navigate(*this, url, flags, target_frame, post_data, headers);
  }

  std::shared_ptr<TWebDocument> Document() override { return document_; }

  void SetBrowserVisible(bool visible) override {
    web_.record_.Add("browservisible " + name_ + (visible ? " 1" : " 0"));
  }

  void SetRegisterAsBrowser(bool value) override {
    web_.record_.Add("registerasbrowser " + name_ + (value ? " 1" : " 0"));
  }

  TBrowserApplication Application() override { return this; }

  // A distinct token per frame, as the engine hands out one object per frame.
  const void* FrameToken(int index) {
    while (static_cast<int>(frame_tokens_.size()) <= index) frame_tokens_.push_back(std::make_unique<char>());
    // Each token is a separate heap allocation, so its address stays distinct and stable while the
    // vector grows; FrameToken(3) on an empty vector creates four tokens.
    return frame_tokens_[index].get();
  }

  TWebBrowser& browser_;
  ScriptedWeb& web_;
  ControlWatch watch_;
  std::string name_;
  std::uint64_t load_ = 0;  // the load in progress; an older one never completes
  std::shared_ptr<TWebDocument> document_;
  std::vector<std::unique_ptr<char>> frame_tokens_;
};

// web_ starts as EmptyHtmlPage, so Load always has a page function to call.
ScriptedWeb::ScriptedWeb(VirtualLoop& loop, EventRecord& record) : loop_(loop), record_(record), web_(EmptyHtmlPage) {}

ScriptedWeb::~ScriptedWeb() = default;

std::unique_ptr<BrowserPeer> ScriptedWeb::CreatePane(TWebBrowser& browser) {
  return std::make_unique<ScriptedPane>(browser, *this);
}

// An empty Web falls back to EmptyHtmlPage instead of leaving Load with nothing to call.
void ScriptedWeb::SetWeb(Web web) { web_ = web ? std::move(web) : Web(EmptyHtmlPage); }

ScriptedPane* ScriptedWeb::Find(const std::string& pane) const {
  auto found = panes_.find(pane);
  return found == panes_.end() ? nullptr : found->second;
}

// Lets scripted actions fail at once, when the test calls them, if the pane is unknown; the posted
// work checks again with Find.
ScriptedPane& ScriptedWeb::Require(const std::string& pane) const {
  ScriptedPane* found = Find(pane);
  if (found == nullptr) throw std::logic_error("no browser pane named " + pane);
  return *found;
}

// Empty for an unknown pane or one with no completed load.
std::string ScriptedWeb::Shown(const std::string& pane) const {
  auto found = shown_.find(pane);
  return found == shown_.end() ? std::string() : found->second;
}

// Sets the count rather than adding to it; each of the next `count` navigations of the pane
// throws.
void ScriptedWeb::FailNavigate(const std::string& pane, int count) { failures_[pane] = count; }

void ScriptedWeb::Navigate(ScriptedPane& pane, const std::string& url, int flags,
                           const std::optional<std::string>& target, const std::optional<std::string>& post_data,
                           const std::optional<std::string>& headers) {
  // operator[] gives a fresh pane a zero count. A failing call throws before anything goes into
  // navigations_ or onto the loop.
  int& failures = failures_[pane.name_];
  if (failures > 0) {
    --failures;
    record_.Add("navigatefailed " + pane.name_ + " " + url);
    throw EBrowserError("Navigation fehlgeschlagen");
  }
  navigations_.push_back({pane.name_, url, flags, target});
  record_.Add("navigate " + pane.name_ + " " + url);
  Request request{url, flags, target.value_or(""), post_data.value_or(""), headers.value_or("")};
  // Posted, so BeforeNavigate2 is raised as its own event after Navigate has returned to its
  // caller. The starter is a bar load.
  loop_.Post([this, name = pane.name_, request] {
    ScriptedPane* started = Find(name);
    if (started != nullptr && !BeforeNavigate(*started, request, TNavigationStarter::BarLoad())) {
      Load(*started, request.url);
    }
  });
}

bool ScriptedWeb::BeforeNavigate(ScriptedPane& pane, Request request, const TNavigationStarter& starter, int frame) {
  // Recorded before the handler runs, so that what it does comes after.
  const std::string who = frame < 0 ? pane.name_ : pane.name_ + " frame " + std::to_string(frame);
  const EventRecord::Place line = record_.Add("before " + who + " " + request.url + " target=" + request.target);
  // An index rather than a reference, so the entry can still be reached if the vector grows while
  // the handler runs.
  const std::size_t place = before_navigates_.size();
  before_navigates_.push_back({pane.name_, request.url, request.target, false});
  bool cancel = false;
  // The pane's own navigation carries a null pDisp; a frame's navigation carries that frame's
  // token.
  const void* pDisp = frame < 0 ? nullptr : pane.FrameToken(frame);
  pane.browser_.RaiseBeforeNavigate2(pDisp, request.url, request.flags, request.target, request.post_data,
                                     request.headers, cancel, starter);
  before_navigates_[place].cancelled = cancel;
  // Completes the line recorded before the handler ran, so the record shows the verdict in place,
  // ahead of whatever the handler logged.
  record_.Amend(line, cancel ? " cancel=1" : " cancel=0");
  return cancel;
}

void ScriptedWeb::Load(ScriptedPane& pane, const std::string& url) {
  // Makes every completion still pending for this pane stale. Example: load 1 is due at 500 ms and
  // load 2 at 100 ms; at 500 ms Complete sees load_ 2, not 1, and returns.
  const std::uint64_t load = ++pane.load_;
  record_.Add("load " + pane.name_ + " " + url);
  // The page is fixed when the load starts, so a later SetWeb does not change a load already in
  // progress.
  const Page page = web_(url);
  // Negative latency is clamped to 0, and the completion is then queued after events already
  // waiting at the current time.
  loop_.At(loop_.Now() + std::max<std::int64_t>(0, page.latency_ms),
           [this, name = pane.name_, load, url, page] { Complete(name, load, url, page); });
}

void ScriptedWeb::Complete(const std::string& pane_name, std::uint64_t load, const std::string& url, const Page& page) {
  ScriptedPane* pane = Find(pane_name);
  if (pane == nullptr || pane->load_ != load) return;
  // A failed load leaves the previous document and the shown address in place.
  if (page.fail) {
    record_.Add("loadfailed " + pane_name + " " + url);
    return;
  }
  // As the engine does, the pane takes nothing of a document its owner may
  // not read, and of one it may read only the excerpt.
  const TDocumentReading& reading = pane->browser_.DocumentReading;
  // An empty readable function means nothing is read.
  const bool read = reading.readable && reading.readable(url);
  std::optional<std::string> excerpt;
  if (read) {
    record_.Add("read " + pane_name + " " + url);
    // With no body the excerpt stays nullopt even for a readable page.
    if (page.body) excerpt = MarkupBetween(*page.body, reading.open, reading.close);
  }
  pane->document_ = std::make_shared<ScriptedDocument>(url, read, IsHtml(page.content_type), std::move(excerpt));
  // The shown address, which Shown reports and the pane's DocumentComplete carries, may be
  // replaced by the page. The document keeps the requested url.
  const std::string shown = page.replaced_address.value_or(url);
  shown_[pane_name] = shown;
  // The frames are posted before the pane, so every frame's DocumentComplete comes first. With
  // frames=3 and one frame address, frame 0 gets that address and frames 1 and 2 get the page url.
  for (int frame = 0; frame < page.frames; ++frame) {
    const void* token = pane->FrameToken(frame);
    const std::string frame_url =
        frame < static_cast<int>(page.frame_addresses.size()) ? page.frame_addresses[frame] : url;
    loop_.Post([this, pane_name, token, frame_url, frame] {
      RaiseDocumentComplete(pane_name, token, frame_url, " frame " + std::to_string(frame));
    });
  }
  // The pane's own pDisp is its BrowserPeer address, which is distinct from every frame token.
  const void* own = static_cast<BrowserPeer*>(pane);
  loop_.Post([this, pane_name, own, shown] { RaiseDocumentComplete(pane_name, own, shown, ""); });
}

void ScriptedWeb::RaiseDocumentComplete(const std::string& pane_name, const void* pDisp, const std::string& url,
                                        const std::string& what) {
  ScriptedPane* pane = Find(pane_name);
  if (pane == nullptr) return;
  record_.Add("complete " + pane_name + what);
  std::string event_url = url;
  pane->browser_.RaiseDocumentComplete(pDisp, event_url);
}

TNavigationStarter ScriptedWeb::StarterIn(const std::string& pane, const std::optional<std::string>& from) const {
  // Evaluated when the action is scripted and captured by its lambda, so it uses what the pane
  // showed then, not when the event runs.
  return TNavigationStarter::FromDocument(from ? *from : Shown(pane));
}

void ScriptedWeb::ClickLink(const std::string& pane_name, const std::string& url, const std::string& target,
                            const std::optional<std::string>& from) {
  Require(pane_name);
  record_.Add("click " + pane_name + " " + url + " target=" + target);
  loop_.Post([this, pane_name, url, target, starter = StarterIn(pane_name, from)] {
    ScriptedPane* pane = Find(pane_name);
    if (pane == nullptr) return;
    pane->browser_.UserInput();
    // A cancelled click ends here, with no load and no new window.
    if (BeforeNavigate(*pane, {url, 0, target, "", ""}, starter)) return;
    if (StaysInPane(target)) {
      Load(*pane, url);
    } else {
      AskForNewWindow(*pane, url, true, starter);
    }
  });
}

void ScriptedWeb::ClickFrameLink(const std::string& pane_name, int frame, const std::string& url,
                                 const std::optional<std::string>& from) {
  Require(pane_name);
  const std::string who = pane_name + " frame " + std::to_string(frame);
  record_.Add("click " + who + " " + url);
  loop_.Post([this, pane_name, frame, who, url, starter = StarterIn(pane_name, from)] {
    ScriptedPane* pane = Find(pane_name);
    // Passing the frame index makes pDisp the frame's token and the record read "pane frame N".
    if (pane == nullptr || BeforeNavigate(*pane, {url, 0, "", "", ""}, starter, frame)) return;
    // Only the frame's document changes: the pane keeps its address and its
    // top-level document, and the frame completes as a frame does.
    record_.Add("load " + who + " " + url);
    const Page page = web_(url);
    loop_.At(loop_.Now() + std::max<std::int64_t>(0, page.latency_ms),
             [this, pane_name, load = pane->load_, token = pane->FrameToken(frame), who, url, fail = page.fail] {
               ScriptedPane* still = Find(pane_name);
               if (still == nullptr || still->load_ != load) return;  // the pane has moved on
               if (fail) {
                 record_.Add("loadfailed " + who + " " + url);
                 return;
               }
               // who minus the pane name is the suffix " frame N", so "main frame 2" gives " frame
               // 2".
               RaiseDocumentComplete(pane_name, token, url, who.substr(pane_name.size()));
             });
  });
}

// Unlike the clicks, this raises no UserInput; of_the_click is passed on as the request's
// user_click.
void ScriptedWeb::OpenWindow(const std::string& pane_name, const std::string& url, bool of_the_click) {
  Require(pane_name);
  record_.Add("openwindow " + pane_name + " " + url + (of_the_click ? " clicked" : ""));
  loop_.Post([this, pane_name, url, of_the_click, starter = StarterIn(pane_name, std::nullopt)] {
    if (ScriptedPane* pane = Find(pane_name)) AskForNewWindow(*pane, url, of_the_click, starter);
  });
}

void ScriptedWeb::ClickOpeningWindows(const std::string& pane_name, const std::vector<std::string>& urls) {
  Require(pane_name);
  record_.Add("click " + pane_name + " opening " + std::to_string(urls.size()) + " windows");
  loop_.Post([this, pane_name, urls, starter = StarterIn(pane_name, std::nullopt)] {
    ScriptedPane* pane = Find(pane_name);
    if (pane == nullptr) return;
    pane->browser_.UserInput();
    // Every url asks for its own window within this one event, all with the same starter.
    for (const std::string& url : urls) AskForNewWindow(*pane, url, true, starter);
  });
}

// The pane hands the new window to whoever its handler names; that host then
// navigates a hidden view of its own, raising its own events, started by the
// document that asked for the window. A pane without a handler opens a
// clicked window's address outside.
void ScriptedWeb::AskForNewWindow(ScriptedPane& pane, const std::string& url, bool user_click,
                                  const TNavigationStarter& starter) {
  // Only a ScriptedPane can host the window; a null or any other peer counts as refused.
  auto* host = dynamic_cast<ScriptedPane*>(pane.browser_.RequestNewWindow(url, user_click));
  if (host == nullptr) {
    record_.Add("newwindow " + pane.name_ + " refused");
    return;
  }
  record_.Add("newwindow " + pane.name_ + " host=" + host->name_);
  // The host navigates in a later event and is looked up by name again, since it may be destroyed
  // before then.
  loop_.Post([this, host_name = host->name_, url, starter] {
    ScriptedPane* hosting = Find(host_name);
    if (hosting != nullptr && !BeforeNavigate(*hosting, {url, 0, "", "", ""}, starter)) Load(*hosting, url);
  });
}

void ScriptedWeb::EndWebProcess(const std::string& pane_name) {
  Require(pane_name);
  record_.Add("processend " + pane_name);
  loop_.Post([this, pane_name] {
    ScriptedPane* pane = Find(pane_name);
    if (pane == nullptr) return;
    ++pane->load_;  // what the process was loading never completes
    record_.Add("pagelost " + pane_name);
    // The browser hears of the lost page only after the pane's load has been made stale.
    pane->browser_.RaisePageLost();
  });
}

}  // namespace divozar::headless
