/*
 * Owns the forms, runs the message loop and routes pointer events to controls. The constructor
 * installs Idle as the loop's idle handler, and the destructor removes it before the forms are
 * destroyed. Idle finds the control under the pointer and gives it to the tracker, running each
 * leave or enter step through Guarded. MouseDown captures a control and MouseUp clicks it when the
 * release lands on it. While a message box is open, the visible forms that take input are locked,
 * and afterwards exactly those are unlocked.
 */
#include "platform/components/application.h"

#include "platform/system/event_loop.h"
#include "platform/system/message_boxes.h"

namespace divozar {

std::string ErrorBoxText(const std::string& message) {
  // A message ending in a letter gains a full stop, while one ending in ".", "!" or a blank keeps
  // its text.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

TApplication::TApplication(Platform& platform) : platform_(platform) {
  platform_.Loop().SetIdleHandler([this] { Idle(); });
}

TApplication::~TApplication() {
  platform_.Loop().SetIdleHandler({});
  DestroyForms();
}

std::string TApplication::ExeName() const { return platform_.ExeName(); }

void TApplication::Initialize() {}

void TApplication::Run() {
  if (MainForm != nullptr && !Terminated()) MainForm->ShowForm();
  platform_.Loop().RunUntil([] { return false; });
}

void TApplication::Terminate() { platform_.Loop().RequestQuit(); }

bool TApplication::Terminated() const { return platform_.Loop().QuitRequested(); }

void TApplication::ProcessMessages() { platform_.Loop().ProcessMessages(); }

void TApplication::HandleException(const std::exception& error) {
  // The box belongs to the main form's window, which stands for the application's.
  const THandle owner = MainForm != nullptr ? MainForm->Handle() : 0;
  ShowModalBox(owner, Title, ErrorBoxText(error.what()), TMsgDlgType::mtError);
}

void TApplication::ShowModalBox(THandle owner, const std::string& caption, const std::string& text, TMsgDlgType type) {
  // The lock's destructor gives input back even when showing the box throws.
  struct Lock {
    TApplication& app;
    // Passing nullptr excepts no form, so every visible form that takes input is locked.
    std::vector<TForm*> forms = app.LockFormsExcept(nullptr);
    ~Lock() { app.UnlockForms(forms); }
  } lock{*this};
  platform_.Boxes().ShowModalBox(owner, caption, text, type);
}

std::vector<TForm*> TApplication::LockFormsExcept(const TForm* shown) {
  std::vector<TForm*> locked;
  for (const auto& form : forms_) {
    // A form already locked by an outer modal showing is skipped, so the inner unlock does not
    // enable it again.
    if (form.get() == shown || !form->FormVisible() || !form->InputEnabled()) continue;
    form->SetInputEnabled(false);
    locked.push_back(form.get());
  }
  return locked;
}

void TApplication::UnlockForms(const std::vector<TForm*>& locked) {
  for (TForm* form : locked) form->SetInputEnabled(true);
}

void TApplication::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    HandleException(error);
  }
}

std::vector<TForm*> TApplication::Forms() const {
  std::vector<TForm*> forms;
  for (const auto& form : forms_) forms.push_back(form.get());
  return forms;
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    forms_.back()->Destruct();
    forms_.pop_back();
  }
  MainForm = nullptr;
}

namespace {

TControl* RootOf(TControl* control) {
  while (control->Parent() != nullptr) control = control->Parent();
  return control;
}

}  // namespace

TForm* TApplication::FormOfWindow(THandle window) {
  for (const auto& form : forms_) {
    // A form that takes no input (a modal form is open) is passed over, so
    // nothing on it is hovered or clicked.
    if (form->FormVisible() && form->InputEnabled() && form->Handle() == window) return form.get();
  }
  return nullptr;
}

void TApplication::Idle() {
  TControl* found = nullptr;
  if (auto over = platform_.Screens().WindowUnderPointer()) {
    // A window that belongs to no form, or to a locked form, leaves found null, so the tracker
    // reports a leave for the control last entered.
    if (TForm* form = FormOfWindow(over->window)) found = ControlAtPoint(*form, over->client);
  }
  // The tracker moves on before the handlers run, so a loop nested in one
  // of them finds nothing new to tell.
  for (const TrackingStep& step : tracker_.Found(found)) {
    TControl* control = step.control;
    if (step.kind == TrackingStep::Leave) {
      Guarded([control] { control->CMMouseLeave(); });
    } else {
      Guarded([control] { control->CMMouseEnter(); });
    }
  }
}

void TApplication::MouseDown(TForm& form, TPoint client, bool double_click) {
  // A press on a locked form changes nothing, and the capture stays as it was.
  if (!form.InputEnabled()) return;
  tracker_.Capture(ControlAtPoint(form, client));
  // The second press of a double click still takes the capture, so its release ends the capture
  // without clicking.
  release_clicks_ = !double_click;
}

void TApplication::MouseUp(TForm& form, TPoint client) {
  TControl* captured = tracker_.Captured();
  // The capture ends before any early return, so every release ends it.
  tracker_.ReleaseCapture();
  if (captured == nullptr || !release_clicks_ || !captured->Enabled() || !form.InputEnabled()) return;
  // A press on a control, a drag off it and a release elsewhere give no click.
  if (ControlAtPoint(form, client) != captured) return;
  Guarded([captured] { captured->Click(); });
}

void TApplication::ForgetControlsOf(TForm& form) {
  // Drops every remembered control whose root is this form.
  tracker_.Forget([&form](TControl* control) { return RootOf(control) == &form; });
}

}  // namespace divozar
