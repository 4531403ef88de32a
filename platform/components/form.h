#pragma once
// A top-level window built from a form description.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/components/controls.h"
#include "platform/system/geometry.h"
#include "platform/system/shell.h"

namespace divozar {

class TApplication;
class TForm;

// WM_COPYDATA as the bar receives it: only the data identifier is carried.
struct TWMCopyData {
  bool has_data = false;  // the message carries a data record
  std::uint32_t dwData = 0;
  long Result = 0;  // the reply to the sender
};

// Where a form is put when it is first shown.
enum class TPosition { poDesigned, poDesktopCenter };

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// The framework's error for ShowModal of a form that is already visible.
inline constexpr const char* kCannotMakeVisibleModal = "Aus einem sichtbaren Fenster kann kein modales gemacht werden";

// The place of a window of the given size centred on the desktop: each free
// room halved, the remainder dropped, never below 0.
TPoint DesktopCenter(const TRect& desktop, int width, int height);

// A click on a control, delivered through its form's exception handling.
void DeliverClick(TControl& control);

class TForm : public TControl {
 public:
  TForm(TApplication& app, std::string name);
  ~TForm() override;

  TApplication& Application() const { return app_; }
  bool HasOwnWindow() const override { return true; }

  // The left button pressed and released at a point of the client area, as
  // the toolkit reports them; the application decides who gets the click.
  // `double_click` marks the second press of a double click.
  void MouseDown(TPoint client, bool double_click = false);
  void MouseUp(TPoint client);

  std::string Caption;
  TColor Color = clBtnFace;
  TPosition Position = TPosition::poDesigned;
  // Set while the form is shown modally: a value other than mrNone ends the showing.
  int ModalResult = mrNone;
  // The window's icon (taskbar, window list); empty for the toolkit's own.
  const TPicture& Icon() const { return icon_; }
  void SetIcon(TPicture icon);
  std::function<void(TForm* Sender)> OnCreate;
  std::function<void(TForm* Sender)> OnShow;
  std::function<void(TForm* Sender)> OnDestroy;

  // Builds a component owned by the form, with its toolkit peer.
  template <class T, class... Args>
  T* Add(std::string name, TControl* parent, Args&&... args) {
    auto component = std::make_unique<T>(std::move(name), parent, std::forward<Args>(args)...);
    T* raw = component.get();
    AttachPeerFor(*raw);
    owned_.push_back(std::move(component));
    return raw;
  }

  // The borderless form's client area is the whole window.
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientHeight(int height) { SetHeight(height); }
  TRect BoundsRect() const { return {Left(), Top(), Left() + Width(), Top() + Height()}; }

  // Shows the window: OnShow runs during the showing, before it is visible.
  void ShowForm();
  void HideForm();
  bool FormVisible() const { return form_visible_; }
  bool InputEnabled() const { return input_enabled_; }
  void SetInputEnabled(bool enabled);

  // Shows the form and dispatches messages until its ModalResult is set or the
  // application terminates; the application's other visible forms take no
  // input meanwhile. Throws EInvalidOperation when the form is already visible.
  int ShowModal();

  THandle Handle();
  FormPeer& Window();

  // Called by the application: makes a form other than the main form belong
  // to the main form's window, builds the components, then runs OnCreate.
  void Construct();
  // Called by the application at program end: runs OnDestroy, then frees the
  // components.
  void Destruct();

  // The window's message handler for WM_COPYDATA; the platform delivers it
  // through the application's exception handling.
  virtual void WMCopyData(TWMCopyData& message);
  void DeliverCopyData(TWMCopyData& message);

 protected:
  // Builds the components from the form's description.
  virtual void CreateComponents() {}

 private:
  void AttachPeerFor(TControl& control);
  TApplication& app_;
  std::vector<std::unique_ptr<TControl>> owned_;
  TPicture icon_;
  bool form_visible_ = false;
  bool input_enabled_ = true;
  bool placed_ = false;  // the first showing has put the form in its place
  bool destroyed_ = false;
};

// Removes the program's button from the taskbar: the main form's window is
// the application window here.
void HideTaskbarButton(TForm& mainForm);

}  // namespace divozar
