/*
 * Gives each form a shared WindowState that holds its handle, bounds, visibility, owner and flags,
 * and turns each change the form's peer makes into a line in the event record. CreateFormPeer
 * creates that state, keys it by form name in windows_ and passes it to a HeadlessFormPeer. The
 * toolkit keeps its own reference, so Window can still report a window after its peer is
 * destroyed. The first form to get a peer becomes the main form, and the peer clears both that
 * pointer and the state's form pointer when it is destroyed. WindowAt and FormOf search the same
 * map, so they ignore windows whose forms are gone.
 */
#include "platform/headless/headless_toolkit.h"

#include <stdexcept>

#include "platform/headless/control_watch.h"

namespace divozar::headless {

namespace {

class HeadlessControlPeer : public ControlPeer {
 public:
  HeadlessControlPeer(TControl& control, EventRecord& record) : watch_(control, record) {}
  void Sync() override { watch_.Sync(); }

 private:
  ControlWatch watch_;
};

// Formats bounds as left,top widthxheight; a rect at 10,20 with width 300 and height 40 gives
// "10,20 300x40".
std::string Rect(const TRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height());
}

}  // namespace

class HeadlessFormPeer : public FormPeer {
 public:
  HeadlessFormPeer(TForm& form, HeadlessToolkit& toolkit, std::shared_ptr<WindowState> window)
      : form_(form), toolkit_(toolkit), window_(std::move(window)) {}

  // Clearing form marks the window as gone for WindowAt and FormOf, while the state stays in the
  // toolkit's map. main_form_chosen_ stays set, so no later form becomes the main form.
  ~HeadlessFormPeer() override {
    window_->form = nullptr;
    if (toolkit_.main_form_ == &form_) toolkit_.main_form_ = nullptr;
  }

  void Sync() override {
    const TRect rect = form_.BoundsRect();
    // Only real moves are logged, so repeated syncs with unchanged bounds add nothing to the
    // record.
    if (rect == window_->rect) return;
    window_->rect = rect;
    Log("move " + form_.Name() + " " + Rect(rect));
  }

  THandle Handle() override { return window_->handle; }

  void ShowWindow() override {
    window_->visible = true;
    Log("show " + form_.Name());
  }

  void HideWindow() override {
    window_->visible = false;
    Log("hide " + form_.Name());
  }

  void SetTopmost() override {
    window_->topmost = true;
    Log("topmost " + form_.Name());
  }

  void SetOwner(THandle owner) override {
    window_->owner = owner;
    // The owner is logged by form name when a live form has that handle, and otherwise as a
    // number; a form that is gone gives 4096 if it was the first window, and no owner gives 0.
    const TForm* owner_form = toolkit_.FormOf(owner);
    Log("owner " + form_.Name() + " " + (owner_form != nullptr ? owner_form->Name() : std::to_string(owner)));
  }

  void HideTaskbarButton() override {
    window_->skips_taskbar = true;
    Log("skiptaskbar " + form_.Name());
  }

  void SetInputEnabled(bool enabled) override {
    window_->input_enabled = enabled;
    Log((enabled ? "enable " : "disable ") + form_.Name());
  }

  // A modal change only updates the state and adds no line to the record.
  void SetModal(bool modal) override { window_->modal = modal; }

 private:
  void Log(std::string line) { toolkit_.record_.Add(std::move(line)); }
  TForm& form_;
  HeadlessToolkit& toolkit_;
  std::shared_ptr<WindowState> window_;
};

HeadlessToolkit::HeadlessToolkit(EventRecord& record, ScriptedWeb& web) : record_(record), web_(web) {}

HeadlessToolkit::~HeadlessToolkit() = default;

std::unique_ptr<FormPeer> HeadlessToolkit::CreateFormPeer(TForm& form) {
  auto window = std::make_shared<WindowState>();
  // Handles count up from 0x1000, one per form peer. A second form with the same name replaces the
  // map entry, so Window and WindowAt then see only the newer state.
  window->handle = next_handle_++;
  window->rect = form.BoundsRect();
  window->form = &form;
  windows_[form.Name()] = window;
  // The flag decides, not main_form_. Once the first form has been chosen, its destruction leaves
  // MainForm null rather than promoting another form.
  if (!main_form_chosen_) {
    main_form_chosen_ = true;
    main_form_ = &form;
  }
  return std::make_unique<HeadlessFormPeer>(form, *this, std::move(window));
}

std::unique_ptr<ControlPeer> HeadlessToolkit::CreatePeer(TControl& control) {
  return std::make_unique<HeadlessControlPeer>(control, record_);
}

std::unique_ptr<BrowserPeer> HeadlessToolkit::CreateBrowserPeer(TWebBrowser& browser) {
  return web_.CreatePane(browser);
}

const WindowState& HeadlessToolkit::Window(const std::string& form_name) const {
  auto found = windows_.find(form_name);
  if (found == windows_.end()) throw std::out_of_range("no window for the form " + form_name);
  return *found->second;
}

TForm* HeadlessToolkit::MainForm() const { return main_form_; }

std::optional<Screen::PointerOver> HeadlessToolkit::WindowAt(TPoint screen) const {
  const WindowState* best = nullptr;
  for (const auto& [name, window] : windows_) {
    const TRect& r = window->rect;
    if (window->form == nullptr || !window->visible) continue;
    // Bounds are half-open, so a point on the right or bottom edge lies outside.
    if (screen.x < r.left || screen.y < r.top || screen.x >= r.right || screen.y >= r.bottom) continue;
    // A higher handle means the window was created later, so the newest window counts as the one
    // on top, whatever its topmost flag says.
    if (best == nullptr || window->handle > best->handle) best = window.get();
  }
  if (best == nullptr) return std::nullopt;
  // A point at 50,60 over a window at 10,20 gives client coordinates 40,40.
  return Screen::PointerOver{best->handle, {screen.x - best->rect.left, screen.y - best->rect.top}};
}

TForm* HeadlessToolkit::FormOf(THandle handle) const {
  // The map is keyed by name, so finding a handle needs a linear search. The handle of a destroyed
  // form yields null.
  for (const auto& [name, window] : windows_) {
    if (window->handle == handle) return window->form;
  }
  return nullptr;
}

}  // namespace divozar::headless
