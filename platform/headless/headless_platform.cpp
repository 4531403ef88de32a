/*
 * A test platform whose services all live in one State built from the options. Each Platform
 * accessor hands out a reference to one of its members, and the test hooks forward to the member
 * that simulates that part. The members share one EventRecord and one VirtualLoop, so every line
 * lands in one ordered log and every simulated event runs as a loop step. Pointer buttons and
 * WM_COPYDATA are posted to the loop instead of running at once, and State also keeps the first
 * press of a possible double click.
 */
#include "platform/headless/headless_platform.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/desktop_helpers/device_pixels.h"
#include "platform/headless/event_record.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/headless/modal_boxes.h"
#include "platform/headless/notification_area.h"
#include "platform/headless/recorded_input.h"
#include "platform/headless/recorded_libraries.h"
#include "platform/headless/recording_shell.h"
#include "platform/headless/scripted_web.h"
#include "platform/headless/simulated_desktop.h"
#include "platform/headless/virtual_loop.h"

namespace divozar::headless {

// Declared in the order of their dependencies: the peers of the toolkit
// reach into the web, and everything records and queues.
struct HeadlessPlatform::State {
  // Members initialise in declaration order, so record and loop exist before the services that are
  // handed them. The same order lets desktop, libraries and input read options after given has
  // been moved into it.
  explicit State(Options given)
      : options(std::move(given)),
        web(loop, record),
        toolkit(record, web),
        boxes(loop, record),
        shell(record),
        desktop(options.monitors, options.window_scale, options.shell_accepts_toolbars, record),
        libraries(options.library_files, record),
        input(record, options.mouse_hooks_available),
        tray(loop, record) {
    // The simulated desktop asks the toolkit which window lies at a screen point. The lambda holds
    // this, and toolkit is declared before desktop, so it is destroyed after desktop and outlives
    // the finder.
    desktop.SetWindowFinder([this](TPoint screen) { return toolkit.WindowAt(screen); });
  }

  Options options;
  EventRecord record;
  VirtualLoop loop;
  ScriptedWeb web;
  HeadlessToolkit toolkit;
  ModalBoxes boxes;
  RecordingShell shell;
  SimulatedDesktop desktop;
  RecordedLibraries libraries;
  RecordedInput input;
  NotificationArea tray;

  // The left button at the pointer, for the form whose window is there.
  void Button(bool down) {
    // Posted, so the press or release happens as a loop event at the current time and not inside
    // the caller.
    loop.Post([this, down] {
      auto pointer = desktop.GetCursorPos();
      std::optional<Screen::PointerOver> over;
      // Without a pointer position there is nothing to look under, and over stays empty.
      if (pointer) over = desktop.WindowUnderPointer();
      // Only presses are checked, even over no window, so every press updates the first-press
      // state.
      const bool double_click = down && SecondPressOfADoubleClick(pointer, over);
      // The line is recorded before delivery, and also when no form is under the pointer.
      record.Add(down ? (double_click ? "button double" : "button down") : "button up");
      if (!over) return;
      TForm* form = toolkit.FormOf(over->window);
      // A window that FormOf maps to no form receives nothing.
      if (form == nullptr) return;
      if (down) {
        form->MouseDown(over->client, double_click);
      } else {
        form->MouseUp(over->client);
      }
    });
  }

  // A press within the double-click time of a first press, on the same
  // window and near it, is the second press of a double click; the press
  // after that starts afresh (GTK's desktop face takes GDK's own count).
  bool SecondPressOfADoubleClick(std::optional<TPoint> pointer, const std::optional<Screen::PointerOver>& over) {
    // The distance is checked on each axis separately, so 4 px right and 4 px down still counts.
    constexpr int kDistance = 4;
    // No window under the pointer counts as window 0, so two presses over nothing can pair up too.
    const THandle window = over ? over->window : 0;
    // Time is the loop's virtual clock. With a double-click time of 500 and a first press at 1000,
    // a second press at 1500 pairs with it and one at 1501 does not.
    const bool second = first_press.has_value() && pointer.has_value() && window == first_press_window &&
                        loop.Now() - first_press_ms <= tray.DoubleClickTime() &&
                        std::abs(pointer->x - first_press->x) <= kDistance &&
                        std::abs(pointer->y - first_press->y) <= kDistance;
    if (second) {
      // Clearing the first press makes a third press start afresh instead of pairing with the
      // second.
      first_press.reset();
    } else {
      // Any other press becomes the new first press; one with no pointer position can pair with
      // nothing after it.
      first_press = pointer;
      first_press_window = window;
      first_press_ms = loop.Now();
    }
    return second;
  }
  std::optional<TPoint> first_press;
  THandle first_press_window = 0;
  std::int64_t first_press_ms = 0;
};

// Checked before State is built, so a missing registry file throws without creating any simulated
// service.
HeadlessPlatform::HeadlessPlatform(Options options) {
  if (options.registry_file.empty()) throw std::invalid_argument("the headless platform needs a registry file");
  state_ = std::make_unique<State>(std::move(options));
}

// Defaulted here, where State is complete, because unique_ptr needs a complete type to destroy it.
HeadlessPlatform::~HeadlessPlatform() = default;

EventLoop& HeadlessPlatform::Loop() { return state_->loop; }
Toolkit& HeadlessPlatform::Widgets() { return state_->toolkit; }
MessageBoxes& HeadlessPlatform::Boxes() { return state_->boxes; }
Shell& HeadlessPlatform::ShellService() { return state_->shell; }
// The simulated desktop serves both the toolbar service and the screens.
DesktopToolbars& HeadlessPlatform::Toolbars() { return state_->desktop; }
Screen& HeadlessPlatform::Screens() { return state_->desktop; }
Libraries& HeadlessPlatform::Loader() { return state_->libraries; }
InputFilter& HeadlessPlatform::Input() { return state_->input; }
TrayService& HeadlessPlatform::Tray() { return state_->tray; }
std::string HeadlessPlatform::ExeName() { return state_->options.exe_name; }
std::string HeadlessPlatform::RegistryFile() { return state_->options.registry_file; }
std::optional<std::string> HeadlessPlatform::RuntimeFolder() { return state_->options.runtime_folder; }

std::int64_t HeadlessPlatform::Now() const { return state_->loop.Now(); }
void HeadlessPlatform::At(std::int64_t time_ms, std::function<void()> action) {
  state_->loop.At(time_ms, std::move(action));
}
void HeadlessPlatform::Queue(std::function<void()> action) { state_->loop.Post(std::move(action)); }

const std::vector<std::string>& HeadlessPlatform::Log() const { return state_->record.Lines(); }
// Clearing also advances the record's clearing count, so Amend calls for lines added before the
// clear are ignored.
void HeadlessPlatform::ClearLog() { state_->record.Clear(); }

void HeadlessPlatform::SetWeb(Web web) { state_->web.SetWeb(std::move(web)); }
std::vector<NavigateCall> HeadlessPlatform::Navigations() const { return state_->web.Navigations(); }
std::vector<BeforeNavigateRecord> HeadlessPlatform::BeforeNavigates() const { return state_->web.BeforeNavigates(); }
std::string HeadlessPlatform::Shown(const std::string& pane) const { return state_->web.Shown(pane); }
void HeadlessPlatform::ClickLink(const std::string& pane, const std::string& url, const std::string& target,
                                 const std::optional<std::string>& from) {
  state_->web.ClickLink(pane, url, target, from);
}
void HeadlessPlatform::ClickFrameLink(const std::string& pane, int frame, const std::string& url,
                                      const std::optional<std::string>& from) {
  state_->web.ClickFrameLink(pane, frame, url, from);
}
void HeadlessPlatform::OpenWindow(const std::string& pane, const std::string& url, bool of_the_click) {
  state_->web.OpenWindow(pane, url, of_the_click);
}
void HeadlessPlatform::ClickOpeningWindows(const std::string& pane, const std::vector<std::string>& urls) {
  state_->web.ClickOpeningWindows(pane, urls);
}
void HeadlessPlatform::FailNavigate(const std::string& pane, int count) { state_->web.FailNavigate(pane, count); }
void HeadlessPlatform::EndWebProcess(const std::string& pane) { state_->web.EndWebProcess(pane); }

const std::vector<std::string>& HeadlessPlatform::Openings() const { return state_->shell.Openings(); }
const std::vector<std::string>& HeadlessPlatform::RefusedOpenings() const { return state_->shell.Refused(); }
const std::vector<THandle>& HeadlessPlatform::OpeningParents() const { return state_->shell.Parents(); }
TRect HeadlessPlatform::WorkArea(int monitor) const { return state_->desktop.WorkArea(monitor); }
void HeadlessPlatform::SetShellAcceptsToolbars(bool accepts) { state_->desktop.SetAcceptsToolbars(accepts); }
void HeadlessPlatform::SetToolbarAdjust(ToolbarAdjust adjust) { state_->desktop.SetToolbarAdjust(std::move(adjust)); }

void HeadlessPlatform::SetPointer(std::optional<TPoint> position) { state_->desktop.SetPointer(position); }

void HeadlessPlatform::SetPointerOverOtherProgram(bool over) { state_->desktop.SetPointerOverOtherProgram(over); }
void HeadlessPlatform::PressButton() { state_->Button(true); }
void HeadlessPlatform::ReleaseButton() { state_->Button(false); }

int HeadlessPlatform::TrayIcons() const { return state_->tray.Icons(); }
void HeadlessPlatform::SetDoubleClickTime(int ms) { state_->tray.SetDoubleClickTime(ms); }
void HeadlessPlatform::RestartTrayHost() { state_->tray.RestartHost(); }
void HeadlessPlatform::TrayClick(TrayButton button, TPoint at) { state_->tray.Press(button, at); }
void HeadlessPlatform::TrayDoubleClick(TPoint at) { state_->tray.DoubleClick(at); }
void HeadlessPlatform::TrayKeyboardSelect(TPoint at) { state_->tray.KeyboardSelect(at); }
std::vector<std::string> HeadlessPlatform::TrayMenu() const { return state_->tray.OpenMenu(); }
void HeadlessPlatform::ChooseTrayEntry(const std::string& caption) { state_->tray.Choose(caption); }

void HeadlessPlatform::SendCopyData(bool has_data, std::uint32_t dwData) {
  // Posted like the buttons. The copydata line is recorded even without a main form, and the reply
  // line records the Result that the form's handler left after DeliverCopyData returns.
  state_->loop.Post([this, has_data, dwData] {
    TForm* main = state_->toolkit.MainForm();
    state_->record.Add(has_data ? "copydata " + std::to_string(dwData) : std::string("copydata none"));
    if (main == nullptr) return;
    TWMCopyData message{has_data, dwData, 0};
    main->DeliverCopyData(message);
    state_->record.Add("copydata reply " + std::to_string(message.Result));
  });
}

bool HeadlessPlatform::SendMouse(const TControl& target, TMouseButton button, TMouseAction action) {
  return state_->input.Send(target, button, action);
}
bool HeadlessPlatform::MouseHookInstalled() const { return state_->input.Installed(); }
std::vector<std::string> HeadlessPlatform::LoadedLibraries() const { return state_->libraries.Loaded(); }

const std::vector<Box>& HeadlessPlatform::ShownBoxes() const { return state_->boxes.Shown(); }
void HeadlessPlatform::CloseTopBox() { state_->boxes.CloseTopBox(); }
void HeadlessPlatform::AutoCloseBoxes(std::optional<std::int64_t> after_ms) { state_->boxes.AutoClose(after_ms); }

TRect HeadlessPlatform::WindowRect(const std::string& form_name) const {
  return state_->toolkit.Window(form_name).rect;
}
TRect HeadlessPlatform::DeviceWindowRect(const std::string& form_name) const {
  // Converted with the simulated desktop's scale.
  return ToDevicePixels(WindowRect(form_name), state_->desktop.Scale());
}
bool HeadlessPlatform::WindowVisible(const std::string& form_name) const {
  return state_->toolkit.Window(form_name).visible;
}
bool HeadlessPlatform::WindowTopmost(const std::string& form_name) const {
  return state_->toolkit.Window(form_name).topmost;
}
bool HeadlessPlatform::SkipsTaskbar(const std::string& form_name) const {
  return state_->toolkit.Window(form_name).skips_taskbar;
}
bool HeadlessPlatform::WindowEnabled(const std::string& form_name) const {
  return state_->toolkit.Window(form_name).input_enabled;
}

bool HeadlessPlatform::WindowModal(const std::string& form_name) const {
  return state_->toolkit.Window(form_name).modal;
}

THandle HeadlessPlatform::WindowOwner(const std::string& form_name) const {
  return state_->toolkit.Window(form_name).owner;
}

void HeadlessPlatform::Click(TControl& control) {
  const TControl* top = &control;
  while (top->Parent() != nullptr) top = top->Parent();
  const auto* form = dynamic_cast<const TForm*>(top);
  // The form's window must be visible and take input, and the control must be showing and enabled.
  // Otherwise only the ignored line is recorded.
  const bool takes_input = form != nullptr && WindowVisible(form->Name()) && WindowEnabled(form->Name()) &&
                           control.Showing() && control.Enabled();
  state_->record.Add("click " + control.Name() + (takes_input ? "" : " ignored"));
  // DeliverClick runs after the record line, so any lines the click causes follow it.
  if (takes_input) DeliverClick(control);
}

TForm* HeadlessPlatform::MainForm() const { return state_->toolkit.MainForm(); }

}  // namespace divozar::headless
