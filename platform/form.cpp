/*
 * A top-level control whose form peer is made on first use. Construct builds the peer, then the
 * components, then runs OnCreate, and Destruct undoes this once, whether it is called directly or
 * from the destructor. Every user handler runs through the application's Guarded.
 */
#include "platform/form.h"

#include "platform/application.h"
#include "platform/browser.h"
#include "platform/toolkit.h"

namespace divozar {

TForm::TForm(TApplication& app, std::string name) : TControl(std::move(name), nullptr), app_(app) {}

TForm::~TForm() { Destruct(); }

void TForm::AttachPeerFor(TControl& control) {
  Toolkit& toolkit = app_.GetPlatform().Widgets();
  // Browser controls need the toolkit's browser peer, and any other control gets a plain one.
  if (auto* browser = dynamic_cast<TWebBrowser*>(&control)) {
    browser->AttachPeer(toolkit.CreateBrowserPeer(*browser));
  } else {
    control.AttachPeer(toolkit.CreatePeer(control));
  }
}

FormPeer& TForm::Window() {
  // The static_cast relies on the form's peer being the one made by CreateFormPeer.
  if (Peer() == nullptr) AttachPeer(app_.GetPlatform().Widgets().CreateFormPeer(*this));
  return static_cast<FormPeer&>(*Peer());
}

void TForm::SetIcon(TPicture icon) {
  icon_ = std::move(icon);
  Changed();
}

THandle TForm::Handle() { return Window().Handle(); }

void TForm::Construct() {
  Window();
  CreateComponents();
  if (OnCreate) app_.Guarded([this] { OnCreate(this); });
}

void TForm::Destruct() {
  // destroyed_ turns a second call, such as the destructor's after an explicit one, into a no-op.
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
  // OnShow runs before the window is shown.
  if (OnShow) app_.Guarded([this] { OnShow(this); });
  Window().ShowWindow();
}

void TForm::HideForm() {
  if (!form_visible_) return;
  form_visible_ = false;
  Window().HideWindow();
}

void TForm::MouseDown(TPoint client) { app_.MouseDown(*this, client); }
void TForm::MouseUp(TPoint client) { app_.MouseUp(*this, client); }

void TForm::WMCopyData(TWMCopyData&) {}

void TForm::DeliverCopyData(TWMCopyData& message) {
  app_.Guarded([&] { WMCopyData(message); });
}

}  // namespace divozar
