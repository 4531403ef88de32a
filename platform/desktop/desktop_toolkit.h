#pragma once
// Creates the GTK peers of forms and controls and the panes' web views.
#include <memory>

#include "platform/desktop/browser_engine.h"
#include "platform/system/toolkit.h"

namespace divozar::desktop {

class DesktopToolkit : public Toolkit {
 public:
  std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) override;
  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override;
  std::unique_ptr<BrowserPeer> CreateBrowserPeer(TWebBrowser& browser) override;

 private:
  // Made with the first pane, so a program without panes starts no web process.
  std::unique_ptr<BrowserEngine> engine_;
};

}  // namespace divozar::desktop
