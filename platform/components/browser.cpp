/*
 * Passes a browser pane's commands to its toolkit peer and raises the peer's events to the owner's
 * handlers through the application's exception handling. Browser() fetches the peer and throws
 * EBrowserError when none is attached or it is not a BrowserPeer, so every command needs the form
 * to have attached a browser peer first. BeforeNavigate2 records who started the navigation for as
 * long as its handler runs. RequestNewWindow asks the NewWindow2 handler for a host; without a
 * handler, it opens a clicked address outside through the shell, once per press recorded by
 * UserInput.
 */
#include "platform/components/browser.h"

#include "platform/components/application.h"
#include "platform/components/exceptions.h"
#include "platform/components/form.h"

namespace divozar {

TWebBrowser::TWebBrowser(std::string name, TControl* parent, TApplication& app)
    : TControl(std::move(name), parent), app_(app) {}

BrowserPeer& TWebBrowser::Browser() {
  auto* peer = dynamic_cast<BrowserPeer*>(Peer());
  if (peer == nullptr) throw EBrowserError("Das Browser-Steuerelement ist nicht verfügbar");
  return *peer;
}

void TWebBrowser::Navigate(const std::string& url, int flags, const std::optional<std::string>& target_frame,
                           const std::optional<std::string>& post_data, const std::optional<std::string>& headers) {
  Browser().Navigate(url, flags, target_frame, post_data, headers);
  // Cleared only after the peer's Navigate returns, so a navigation that throws leaves PageLost
  // set.
  page_lost_ = false;
}

std::shared_ptr<TWebDocument> TWebBrowser::Document() { return Browser().Document(); }

void TWebBrowser::SetBrowserVisible(bool visible) { Browser().SetBrowserVisible(visible); }

void TWebBrowser::SetRegisterAsBrowser(bool value) {
  Browser().SetRegisterAsBrowser(value);
  register_as_browser_ = value;
}

TBrowserApplication TWebBrowser::Application() { return &Browser(); }

const TNavigationStarter& TWebBrowser::NavigationStarter() const {
  return deciding_starter_ != nullptr ? *deciding_starter_ : unknown_starter_;
}

void TWebBrowser::RaiseBeforeNavigate2(const void* pDisp, std::string& url, int& flags, std::string& target,
                                       std::string& post_data, std::string& headers, bool& cancel,
                                       const TNavigationStarter& starter) {
  if (!OnBeforeNavigate2) return;
  // Handlers nest: an inner event's starter holds only while it is handled.
  struct Deciding {
    const TNavigationStarter*& current;
    const TNavigationStarter* outer;
    ~Deciding() { current = outer; }
  } deciding{deciding_starter_, deciding_starter_};
  deciding_starter_ = &starter;
  app_.Guarded([&] { OnBeforeNavigate2(this, pDisp, url, flags, target, post_data, headers, cancel); });
}

void TWebBrowser::RaiseNewWindow2(TBrowserApplication& ppDisp, bool& cancel) {
  if (!OnNewWindow2) return;
  app_.Guarded([&] { OnNewWindow2(this, ppDisp, cancel); });
}

TBrowserApplication TWebBrowser::RequestNewWindow(const std::string& url, bool user_click) {
  if (!OnNewWindow2) {
    // The engine counts every window asked for within a while of the click
    // as the click's own; the press itself is spent on the first.
    if (user_click && unspent_input_ && !url.empty()) {
      unspent_input_ = false;
      OpenOutside(url);
    }
    return nullptr;
  }
  TBrowserApplication host = nullptr;
  bool cancel = false;
  RaiseNewWindow2(host, cancel);
  // A cancel outweighs any host the handler named: setting both yields nullptr.
  return cancel ? nullptr : host;
}

void TWebBrowser::OpenOutside(const std::string& url) {
  THandle parent = 0;
  // The nearest enclosing form gives the parent window; with no form above, the handle stays 0.
  for (TControl* control = Parent(); control != nullptr; control = control->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(control)) {
      parent = form->Handle();
      break;
    }
  }
  // The shell hands only web and mail addresses on; a failure is of no
  // concern to the page.
  try {
    app_.GetPlatform().ShellService().ShellOpen(parent, url);
  } catch (...) {
  }
}

void TWebBrowser::RaiseDocumentComplete(const void* pDisp, std::string& url) {
  if (!OnDocumentComplete) return;
  app_.Guarded([&] { OnDocumentComplete(this, pDisp, url); });
}

void TWebBrowser::RaisePageLost() {
  page_lost_ = true;
  if (!OnPageLost) return;
  app_.Guarded([&] { OnPageLost(this); });
}

}  // namespace divozar
