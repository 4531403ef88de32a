#pragma once
// A browser pane: a control that shows web pages, tells the bar before every
// navigation, hands new windows to a host, and reports completed documents.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/components/controls.h"
#include "platform/components/document_reading.h"
#include "platform/components/navigation_starter.h"

namespace divozar {

class TApplication;
class TWebBrowser;

// Navigation flags the panes honour.
constexpr int navNoHistory = 2;
constexpr int navNoReadFromCache = 4;
constexpr int navNoWriteToCache = 8;

// Event signatures, as the panes raise them. The target frame name is empty
// when none was given; post data and headers are empty when there are none.
using TBeforeNavigate2Event =
    std::function<void(TWebBrowser* Sender, const void* pDisp, std::string& URL, int& Flags,
                       std::string& TargetFrameName, std::string& PostData, std::string& Headers, bool& Cancel)>;
using TNewWindow2Event = std::function<void(TWebBrowser* Sender, TBrowserApplication& ppDisp, bool& Cancel)>;
// pDisp is the pane's own object (its Application()) when the page itself
// completed, another one for a frame; URL is then the address the frame's
// document was loaded from.
using TDocumentCompleteEvent = std::function<void(TWebBrowser* Sender, const void* pDisp, std::string& URL)>;
// The pane lost its page with the process that showed it (the engine's web
// process died, or was ended); it shows nothing until it is told to load.
using TPageLostEvent = std::function<void(TWebBrowser* Sender)>;

class TWebBrowser : public TControl {
 public:
  TWebBrowser(std::string name, TControl* parent, TApplication& app);
  bool HasOwnWindow() const override { return true; }

  TBeforeNavigate2Event OnBeforeNavigate2;
  TNewWindow2Event OnNewWindow2;
  TDocumentCompleteEvent OnDocumentComplete;
  TPageLostEvent OnPageLost;
  // What Document() offers of each completed page; unset, only its address.
  TDocumentReading DocumentReading;

  void Navigate(const std::string& url, int flags = 0, const std::optional<std::string>& target_frame = std::nullopt,
                const std::optional<std::string>& post_data = std::nullopt,
                const std::optional<std::string>& headers = std::nullopt);
  std::shared_ptr<TWebDocument> Document();
  // The pane lost its page (PageLost was raised) and has not been told to
  // load since.
  bool PageLost() const { return page_lost_; }
  void SetBrowserVisible(bool visible);
  void SetRegisterAsBrowser(bool value);
  bool RegisterAsBrowser() const { return register_as_browser_; }
  TBrowserApplication Application();

  // Who started the navigation whose BeforeNavigate2 is being handled (the
  // innermost one when they nest); Unknown outside of one.
  const TNavigationStarter& NavigationStarter() const;

  // Raised by the peer. Each runs its handler through the application's
  // exception handling: an escaping error shows the standard error box, and
  // the event's arguments stay as far as the handler got. `starter` is what
  // the peer knows of who started the navigation.
  void RaiseBeforeNavigate2(const void* pDisp, std::string& url, int& flags, std::string& target,
                            std::string& post_data, std::string& headers, bool& cancel,
                            const TNavigationStarter& starter);
  void RaiseNewWindow2(TBrowserApplication& ppDisp, bool& cancel);
  // The user pressed a mouse button or a key in the pane.
  void UserInput() { unspent_input_ = true; }
  // The page asks for a new window that opens `url` (empty for an empty
  // window); `user_click` tells whether the engine counts the user's click
  // (or key) as asking for it. With a NewWindow2 handler, returns the host it
  // names (nullptr when it names none or cancels). Without one, the window is
  // not made in the bar: its address opens in the user's default browser,
  // with the bar's window as parent and the address unchanged, when a click
  // asked for it, as a pop-up blocker lets it: one opening per press of a
  // button or key in the pane, however many windows the page asks for on
  // it; a window that a page's script opens alone opens nothing.
  TBrowserApplication RequestNewWindow(const std::string& url, bool user_click);
  void RaiseDocumentComplete(const void* pDisp, std::string& url);
  void RaisePageLost();

 private:
  BrowserPeer& Browser();
  void OpenOutside(const std::string& url);
  TApplication& app_;
  bool register_as_browser_ = false;
  const TNavigationStarter* deciding_starter_ = nullptr;  // of the BeforeNavigate2 being handled
  const TNavigationStarter unknown_starter_;
  // A press in the pane that has not opened a window outside yet.
  bool unspent_input_ = false;
  bool page_lost_ = false;
};

}  // namespace divozar
