/*
 * Provides top-level forms: desktop centring, click delivery, peers for components and the form's
 * lifecycle. Window() creates the form's window peer on first use. Construct sets the owner
 * window, builds the components and runs OnCreate; Destruct, at most once, hides the form, runs
 * OnDestroy, has the application forget its controls and frees the components newest first.
 * ShowModal shows the form, locks the other forms, runs the event loop until a result is set or
 * the form is hidden, then undoes each step in reverse.
 */
#include "platform/components/form.h"

#include <algorithm>

#include "platform/components/application.h"
#include "platform/components/browser.h"
#include "platform/components/exceptions.h"
#include "platform/system/event_loop.h"
#include "platform/system/toolkit.h"

namespace divozar {

TPoint DesktopCenter(const TRect& desktop, int width, int height) {
  // Example: a 1024×768 desktop and a 300×200 form give (362, 284); a form wider than the desktop
  // is put at x 0.
  return {std::max(0, (desktop.Width() - width) / 2), std::max(0, (desktop.Height() - height) / 2)};
}

void DeliverClick(TControl& control) {
  if (!control.Enabled()) return;
  TControl* top = &control;
  while (top->Parent() != nullptr) top = top->Parent();
  if (auto* form = dynamic_cast<TForm*>(top)) {
    form->Application().Guarded([&control] { control.Click(); });
  } else {
    control.Click();
  }
}

TForm::TForm(TApplication& app, std::string name) : TControl(std::move(name), nullptr), app_(app) {}

TForm::~TForm() { Destruct(); }

void TForm::AttachPeerFor(TControl& control) {
  Toolkit& toolkit = app_.GetPlatform().Widgets();
  // Panes get a browser peer so TWebBrowser::Browser finds one to cast to.
  if (auto* browser = dynamic_cast<TWebBrowser*>(&control)) {
    browser->AttachPeer(toolkit.CreateBrowserPeer(*browser));
  } else {
    control.AttachPeer(toolkit.CreatePeer(control));
  }
}

FormPeer& TForm::Window() {
  if (Peer() == nullptr) AttachPeer(app_.GetPlatform().Widgets().CreateFormPeer(*this));
  return static_cast<FormPeer&>(*Peer());
}

void TForm::SetIcon(TPicture icon) {
  icon_ = std::move(icon);
  Changed();
}

THandle TForm::Handle() { return Window().Handle(); }

void TForm::Construct() {
  FormPeer& window = Window();
  // The main form's window stands for the application's window, to which
  // every other form belongs.
  if (app_.MainForm != nullptr && app_.MainForm != this) window.SetOwner(app_.MainForm->Handle());
  CreateComponents();
  if (OnCreate) app_.Guarded([this] { OnCreate(this); });
}

void TForm::Destruct() {
  if (destroyed_) return;
  destroyed_ = true;
  if (form_visible_) HideForm();
  if (OnDestroy) app_.Guarded([this] { OnDestroy(this); });
  app_.ForgetControlsOf(*this);
  // Children go before their parents: free the components last created first.
  while (!owned_.empty()) owned_.pop_back();
}

void TForm::ShowForm() {
  if (form_visible_) return;
  form_visible_ = true;
  // Placement happens only on the first showing; later showings keep the current bounds.
  if (!placed_) {
    placed_ = true;
    if (Position == TPosition::poDesktopCenter) {
      const TPoint place = DesktopCenter(app_.GetPlatform().Screens().DesktopRect(), Width(), Height());
      SetBounds(place.x, place.y, Width(), Height());
    }
  }
  // OnShow runs before the window is shown, so its changes appear with the first paint.
  if (OnShow) app_.Guarded([this] { OnShow(this); });
  Window().ShowWindow();
}

void TForm::HideForm() {
  if (!form_visible_) return;
  form_visible_ = false;
  Window().HideWindow();
}

void TForm::SetInputEnabled(bool enabled) {
  if (input_enabled_ == enabled) return;
  input_enabled_ = enabled;
  Window().SetInputEnabled(enabled);
}

int TForm::ShowModal() {
  if (form_visible_) throw EInvalidOperation(kCannotMakeVisibleModal);
  ModalResult = mrNone;
  Window().SetModal(true);
  ShowForm();
  const std::vector<TForm*> locked = app_.LockFormsExcept(this);
  app_.GetPlatform().Loop().RunUntil([this] { return ModalResult != mrNone || !form_visible_; });
  if (ModalResult == mrNone) ModalResult = mrCancel;  // the application terminates
  HideForm();
  Window().SetModal(false);
  // Only the forms this call locked are unlocked.
  app_.UnlockForms(locked);
  return ModalResult;
}

void TForm::MouseDown(TPoint client, bool double_click) { app_.MouseDown(*this, client, double_click); }
void TForm::MouseUp(TPoint client) { app_.MouseUp(*this, client); }

void TForm::WMCopyData(TWMCopyData&) {}

void TForm::DeliverCopyData(TWMCopyData& message) {
  app_.Guarded([&] { WMCopyData(message); });
}

void HideTaskbarButton(TForm& mainForm) { mainForm.Window().HideTaskbarButton(); }

}  // namespace divozar
