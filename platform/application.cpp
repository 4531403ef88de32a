/*
 * Holds the application's title and forms and runs its message loop. Guarded runs a handler and
 * turns an escaping std::exception into HandleException, which shows the exception's text under
 * the title in an error box. Forms are owned in the order they were created and destroyed last
 * first, each told to Destruct before it is released; MainForm is cleared at the end. Run shows
 * the main form unless a quit was already requested, and the loop's stop predicate never returns
 * true.
 */
#include "platform/application.h"

#include "platform/event_loop.h"
#include "platform/message_boxes.h"

namespace divozar {

std::string ErrorBoxText(const std::string& message) {
  // A period has code 46. A message ending in a letter or digit gains a full stop, while one
  // ending in "!" (33), ")" (41) or a blank is left as it is.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

TApplication::TApplication(Platform& platform) : platform_(platform) {}

TApplication::~TApplication() { DestroyForms(); }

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
  platform_.Boxes().ShowModalBox(Title, ErrorBoxText(error.what()), TMsgDlgType::mtError);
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

}  // namespace divozar
