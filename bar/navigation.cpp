// The panes' before-navigate rules, the banner pane's new windows, the
// session parameters, and opening addresses outside the bar.
#include <optional>

#include "bar/divozar.h"
#include "bar/navigation_rules.h"
#include "bar/parameters.h"
#include "settings/build_config.h"

namespace divozar {

namespace {

// The event carries empty post data and headers when there were none.
std::optional<std::string> Supplied(const std::string& value) {
  if (value.empty()) return std::nullopt;
  return value;
}

}  // namespace

void TDivozar::bannersBeforeNavigate2(TWebBrowser* Sender, const void*, std::string& URL, int& Flags,
                                      std::string& TargetFrameName, std::string& PostData, std::string& Headers,
                                      bool& Cancel) {
  // A copy: the handler may nest other events that reuse the caller's text.
  const std::string received = URL;
  const TPaneKind pane =
      Sender == helper ? TPaneKind::Helper : (Sender == infos ? TPaneKind::Infos : TPaneKind::Banners);
  const bool service = IsServiceAddress(received);
  // Only the bar's own loads and the service's documents act with the
  // session; another host's document gets nothing of it.
  const bool with_session = ActsWithSession(Sender->NavigationStarter());

  TAppendResult rewritten{received, false};
  if (with_session && AppendsParameters(service, pane, TargetFrameName)) rewritten = AppendParameters(received);

  const TNavigationOutcome outcome = with_session ? DecideNavigation(service, pane, TargetFrameName, rewritten.appended)
                                                  : DecideForeignNavigation(pane, TargetFrameName);
  switch (outcome) {
    case TNavigationOutcome::GoAhead:
      return;
    case TNavigationOutcome::ReissueSamePane:
      Cancel = true;
      Sender->Navigate(rewritten.address, Flags, std::nullopt, Supplied(PostData), Supplied(Headers));
      return;
    case TNavigationOutcome::MoveToBanners:
      Cancel = true;
      TargetFrameName = kTargetTop;
      banners->Navigate(rewritten.address, Flags, TargetFrameName, Supplied(PostData), Supplied(Headers));
      return;
    case TNavigationOutcome::OpenAtOnce:
      Cancel = true;
      OpenUrl(rewritten.address);
      return;
    case TNavigationOutcome::OpenGuarded:
    case TNavigationOutcome::OpenGuardedAsReceived:
      OpenGuarded(received, Cancel);
      return;
  }
}

void TDivozar::bannersNewWindow2(TWebBrowser*, TBrowserApplication& ppDisp, bool&) {
  // The hidden helper hosts the window, so its navigations meet the rules.
  helper->SetRegisterAsBrowser(true);
  ppDisp = helper->Application();
}

TAppendResult TDivozar::AppendParameters(const std::string& address) {
  return AppendParametersTo(address, sessionid, tan, [this] { return GetBarVersion(); });
}

void TDivozar::OpenGuarded(const std::string& address, bool& Cancel) {
  Cancel = true;
  if (clickguard > 0) return;  // swallowed
  OpenUrl(address);
  // A click counts whether or not anything opened.
  SetClickGuard(10);
  if (bannertyp == 1) {
    SetTyp(0);
    SetCountdown(5);
  }
}

void TDivozar::OpenUrl(const std::string& address) {
  // The shell hands only web and mail addresses to the user's programs.
  try {
    Os().ShellService().ShellOpen(Handle(), address);
  } catch (...) {
    // A failed opening is of no concern to the caller.
  }
}

void TDivozar::SetClickGuard(std::int32_t value) { clickguard = value; }

std::string TDivozar::GetBarVersion() { return DIVOZAR_BAR_VERSION_SETTING; }

}  // namespace divozar
