#pragma once
// The scripted browser panes. Each pane behaves as a desktop pane does, in
// virtual time: a navigation raises BeforeNavigate2 as its own event, a load
// that goes ahead completes after the page's latency, and a completed page
// raises DocumentComplete once per frame and once for itself. Pages come
// from the test's Web function.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/components/browser.h"
#include "platform/headless/event_record.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/virtual_loop.h"

namespace divozar::headless {

class ScriptedPane;

class ScriptedWeb {
 public:
  ScriptedWeb(VirtualLoop& loop, EventRecord& record);
  ~ScriptedWeb();

  std::unique_ptr<BrowserPeer> CreatePane(TWebBrowser& browser);

  void SetWeb(Web web);
  void ClickLink(const std::string& pane, const std::string& url, const std::string& target,
                 const std::optional<std::string>& from);
  void ClickFrameLink(const std::string& pane, int frame, const std::string& url,
                      const std::optional<std::string>& from);
  void OpenWindow(const std::string& pane, const std::string& url, bool of_the_click);
  void ClickOpeningWindows(const std::string& pane, const std::vector<std::string>& urls);
  void FailNavigate(const std::string& pane, int count);
  void EndWebProcess(const std::string& pane);

  const std::vector<NavigateCall>& Navigations() const { return navigations_; }
  const std::vector<BeforeNavigateRecord>& BeforeNavigates() const { return before_navigates_; }
  std::string Shown(const std::string& pane) const;

 private:
  friend class ScriptedPane;
  struct Request {
    std::string url;
    int flags = 0;
    std::string target;
    std::string post_data;
    std::string headers;
  };

  void Navigate(ScriptedPane& pane, const std::string& url, int flags, const std::optional<std::string>& target,
                const std::optional<std::string>& post_data, const std::optional<std::string>& headers);
  // Raises BeforeNavigate2 in the pane and records it; true when cancelled.
  // `frame`: the frame of the pane's page that navigates, -1 for the pane.
  bool BeforeNavigate(ScriptedPane& pane, Request request, const TNavigationStarter& starter, int frame = -1);
  void Load(ScriptedPane& pane, const std::string& url);
  void Complete(const std::string& pane_name, std::uint64_t load, const std::string& url, const Page& page);
  void RaiseDocumentComplete(const std::string& pane_name, const void* pDisp, const std::string& url,
                             const std::string& what);
  void AskForNewWindow(ScriptedPane& pane, const std::string& url, bool user_click, const TNavigationStarter& starter);
  // The starter of a navigation that a document of `pane` starts.
  TNavigationStarter StarterIn(const std::string& pane, const std::optional<std::string>& from) const;
  ScriptedPane* Find(const std::string& pane) const;
  ScriptedPane& Require(const std::string& pane) const;

  VirtualLoop& loop_;
  EventRecord& record_;
  Web web_;
  std::map<std::string, ScriptedPane*> panes_;
  std::map<std::string, int> failures_;
  std::map<std::string, std::string> shown_;
  std::vector<NavigateCall> navigations_;
  std::vector<BeforeNavigateRecord> before_navigates_;
};

}  // namespace divozar::headless
