#pragma once
// Creates the toolkit's peers for the controls of a form.
#include <memory>

#include "platform/system/peers.h"

namespace divozar {

class TControl;
class TForm;
class TWebBrowser;

class Toolkit {
 public:
  virtual ~Toolkit() = default;
  virtual std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) = 0;
  // Panels, labels and images.
  virtual std::unique_ptr<ControlPeer> CreatePeer(TControl& control) = 0;
  virtual std::unique_ptr<BrowserPeer> CreateBrowserPeer(TWebBrowser& browser) = 0;
};

}  // namespace divozar
