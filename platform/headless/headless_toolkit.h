#pragma once
// The headless toolkit: peers that keep the on-screen state of each window
// and record every change the bar makes to its windows and controls.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/headless/event_record.h"
#include "platform/headless/scripted_web.h"
#include "platform/system/geometry.h"
#include "platform/system/screen.h"
#include "platform/system/toolkit.h"

namespace divozar::headless {

// A top-level window as the peer shows it.
struct WindowState {
  TForm* form = nullptr;  // while the form's window exists
  THandle handle = 0;
  TRect rect;
  bool visible = false;
  bool topmost = false;
  bool skips_taskbar = false;
  bool input_enabled = true;
  bool modal = false;
  THandle owner = 0;  // the window this one belongs to; 0 for none
};

class HeadlessToolkit : public Toolkit {
 public:
  HeadlessToolkit(EventRecord& record, ScriptedWeb& web);
  ~HeadlessToolkit() override;

  std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) override;
  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override;
  std::unique_ptr<BrowserPeer> CreateBrowserPeer(TWebBrowser& browser) override;

  // The window of a form by name, also after the form is gone; throws
  // std::out_of_range for a form that never had a window.
  const WindowState& Window(const std::string& form_name) const;
  // The form whose window was created first, while it exists.
  TForm* MainForm() const;
  // The newest visible window of a form at a screen point, with the point in
  // its client area.
  std::optional<Screen::PointerOver> WindowAt(TPoint screen) const;
  TForm* FormOf(THandle window) const;

 private:
  friend class HeadlessFormPeer;
  EventRecord& record_;
  ScriptedWeb& web_;
  std::map<std::string, std::shared_ptr<WindowState>> windows_;
  THandle next_handle_ = 0x1000;
  TForm* main_form_ = nullptr;
  bool main_form_chosen_ = false;
};

}  // namespace divozar::headless
