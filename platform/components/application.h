#pragma once
// The application object: title, forms, the message loop and the standard
// error box.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/components/form.h"
#include "platform/components/pointer_tracking.h"
#include "platform/system/message_boxes.h"
#include "platform/system/platform.h"

namespace divozar {

class TApplication {
 public:
  explicit TApplication(Platform& platform);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  Platform& GetPlatform() const { return platform_; }

  std::string Title;
  std::string ExeName() const;

  // The platform's start-up procedure.
  void Initialize();

  // Creates a form: the variable is set before the components are built and
  // OnCreate runs; the first form created becomes the main form.
  template <class TFormClass>
  void CreateForm(TFormClass*& variable) {
    auto form = std::make_unique<TFormClass>(*this);
    variable = form.get();
    forms_.push_back(std::move(form));
    if (MainForm == nullptr) MainForm = variable;
    variable->Construct();
  }

  // Shows the main form (its OnShow runs during the showing), then dispatches
  // messages until the application terminates.
  void Run();
  // Posts the quit request: every message loop, modal ones included, ends.
  void Terminate();
  bool Terminated() const;
  void ProcessMessages();

  // The standard error box: the exception's text (a full stop appended when
  // its last character sorts after "."), the title as caption, the error icon.
  void HandleException(const std::exception& error);
  // Shows a message box modally: while it is open, the visible forms take
  // no input, as under a modal form.
  void ShowModalBox(THandle owner, const std::string& caption, const std::string& text, TMsgDlgType type);
  // A modal showing begins: the visible forms other than `shown` that take
  // input stop taking it. Returns them, for UnlockForms to give it back to
  // just those, so a form locked by an outer showing stays locked.
  std::vector<TForm*> LockFormsExcept(const TForm* shown);
  void UnlockForms(const std::vector<TForm*>& locked);
  // Runs a handler as the message loop does: an escaping exception ends in
  // the standard error box and the program carries on.
  void Guarded(const std::function<void()>& handler);

  // The forms in the order they were created.
  std::vector<TForm*> Forms() const;

  // Destroys the forms, the last created first.
  void DestroyForms();

  // Pointer tracking, run by the message loops when they go idle: tells the
  // control the pointer left, then the one it entered.
  void Idle();
  // The left button on a form's client area: the control under it takes the
  // capture; the release clicks it when still over it and enabled, unless
  // the press was the second one of a double click (a double click runs a
  // command once; a slower second click is a click of its own).
  void MouseDown(TForm& form, TPoint client, bool double_click);
  void MouseUp(TForm& form, TPoint client);
  // A form is freeing its controls: none of them stays remembered.
  void ForgetControlsOf(TForm& form);

  TForm* MainForm = nullptr;

 private:
  TForm* FormOfWindow(THandle window);
  Platform& platform_;
  std::vector<std::unique_ptr<TForm>> forms_;
  PointerTracker tracker_;
  bool release_clicks_ = false;
};

// The text the standard error box shows for an exception's message.
std::string ErrorBoxText(const std::string& message);

}  // namespace divozar
