/*
 * Builds peers on request; every web view peer shares the one engine that this toolkit keeps.
 */
#include "platform/desktop/desktop_toolkit.h"

#include "platform/desktop/browser_peer.h"
#include "platform/desktop/control_peers.h"
#include "platform/desktop/form_peer.h"

namespace divozar::desktop {

std::unique_ptr<FormPeer> DesktopToolkit::CreateFormPeer(TForm& form) { return std::make_unique<FormWindowPeer>(form); }

std::unique_ptr<ControlPeer> DesktopToolkit::CreatePeer(TControl& control) { return CreateControlPeer(control); }

std::unique_ptr<BrowserPeer> DesktopToolkit::CreateBrowserPeer(TWebBrowser& browser) {
  // Built on the first browser peer request and reused for every later one.
  if (!engine_) engine_ = std::make_unique<BrowserEngine>();
  return std::make_unique<WebViewPeer>(browser, *engine_);
}

}  // namespace divozar::desktop
