#pragma once
// A deterministic platform for tests. Time is virtual: nothing happens until
// the loop takes the next scheduled event, and the clock jumps to it. Browser
// panes play scripted pages; the shell, the monitors, the pointer and the
// message boxes are simulated; everything the bar does is recorded.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/components/form.h"
#include "platform/headless/recorded_libraries.h"
#include "platform/system/geometry.h"
#include "platform/system/platform.h"

namespace divozar::headless {

// A scripted answer of the web service for one address.
struct Page {
  std::string content_type = "text/html";  // anything else is not an HTML document
  std::optional<std::string> body;         // body markup as serialized; nothing: no body
  int frames = 0;                          // frames: one DocumentComplete each, before the page's
  bool fail = false;                       // the load fails (refused, unreachable): no DocumentComplete
  std::int64_t latency_ms = 50;            // from the start of the load to its completion
  // Where frame i was loaded from (its DocumentComplete's URL); a frame not
  // listed was loaded from the page's own address.
  std::vector<std::string> frame_addresses = {};
  // The address the page's script gives itself once loaded (history.
  // replaceState): the pane shows it and the page's DocumentComplete carries
  // it, while the document keeps the address it was loaded from.
  std::optional<std::string> replaced_address = std::nullopt;
};

// The simulated web: a function from address to page. The default answers
// every address with an empty HTML page.
using Web = std::function<Page(const std::string& url)>;

// In device pixels, as the screen counts them (see Options::window_scale).
struct Monitor {
  TRect bounds;
  TRect work_area;  // before any toolbar reserves a strip
};

// A test's hand in the simulated shell's desktop-toolbar service: called after
// the shell has fitted data.rc for ABM_QUERYPOS and ABM_SETPOS, it may change
// the rectangle the shell grants.
using ToolbarAdjust = std::function<void(TAppBarMessage message, APPBARDATA& data)>;

struct Box {
  std::string caption;
  std::string text;
  TMsgDlgType type = TMsgDlgType::mtInformation;
  bool open = true;
  THandle owner = 0;  // the window the box belongs to
};

// One recorded navigation request of a pane (a call of Navigate).
struct NavigateCall {
  std::string pane;
  std::string url;
  int flags = 0;
  std::optional<std::string> target;
};

// One BeforeNavigate2 raised by a pane, with what the handler decided.
struct BeforeNavigateRecord {
  std::string pane;
  std::string url;
  std::string target;
  bool cancelled = false;
};

class HeadlessPlatform : public Platform {
 public:
  struct Options {
    std::string exe_name = "/opt/zantrel/divozar";
    std::string registry_file;                  // required: a path in a test folder
    std::optional<std::string> runtime_folder;  // nothing: no instance lock can be had
    std::vector<Monitor> monitors = {{{0, 0, 1024, 768}, {0, 0, 1024, 738}}};
    // Device pixels to a logical one, as on a screen scaled for high density:
    // the bar sees monitors, work areas and widths in logical pixels, its
    // windows are placed in them, and the shell reserves device pixels.
    int window_scale = 1;
    // Whether a window manager honours struts; false makes ABM_NEW refuse.
    bool shell_accepts_toolbars = true;
    // What lies on disk by full path (beside exe_name, say); any other path
    // holds nothing.
    std::map<std::string, LibraryFile> library_files;
    // Whether a mouse filter can be installed at all.
    bool mouse_hooks_available = true;
  };

  explicit HeadlessPlatform(Options options);
  ~HeadlessPlatform() override;

  // Platform
  EventLoop& Loop() override;
  Toolkit& Widgets() override;
  MessageBoxes& Boxes() override;
  Shell& ShellService() override;
  DesktopToolbars& Toolbars() override;
  Screen& Screens() override;
  Libraries& Loader() override;
  InputFilter& Input() override;
  TrayService& Tray() override;
  std::string ExeName() override;
  std::string RegistryFile() override;
  std::optional<std::string> RuntimeFolder() override;

  // --- Virtual time -------------------------------------------------------
  std::int64_t Now() const;  // milliseconds since the platform was made
  // Runs `action` as an event of the loop at virtual time `time_ms` (absolute).
  void At(std::int64_t time_ms, std::function<void()> action);
  // Runs `action` inside the next ProcessMessages (or loop step) that happens
  // at the current time or later: a way to nest an event into an operation.
  void Queue(std::function<void()> action);

  // --- The record ---------------------------------------------------------
  // Everything the bar did through the platform, one line each, in order:
  //   panes:   "navigate banners <url>", "navigatefailed banners <url>",
  //            "click banners frame 0 <url>", "load banners frame 0 <url>",
  //            "before banners <url> target=<t> cancel=0|1", "load banners <url>",
  //            "loadfailed banners <url>", "complete banners frame 0",
  //            "complete banners", "read banners <url>" (the pane took the
  //            excerpt of a document it may read), "click infos <url> target=<t>",
  //            "openwindow banners <url>", "newwindow banners host=helper",
  //            "newwindow infos refused", "browservisible banners 1",
  //            "registerasbrowser helper 1", "processend banners",
  //            "pagelost banners"
  //   windows: "move Divozar 0,674 1024x64", "show Divozar", "hide Divozar",
  //            "topmost Divozar", "skiptaskbar Divozar", "visible Panel3 0",
  //            "caption guthaben 12,50 EUR"
  //   shell:   "open <url>", "refused <url>",
  //            "appbar ABM_NEW edge=1 0,0,1024,68 = 1" (the rectangle asked for,
  //            then the result), "appbar ABM_SETPOS edge=1 0,0,1024,68 ->
  //            0,0,1024,68 = 1" (asked -> granted, for QUERYPOS and SETPOS)
  //   boxes:   "box Informationen: <text>", "closebox Informationen"
  //   owners:  "owner appinfo Divozar" (a form's window belongs to another)
  //   input:   "copydata 95" ("copydata none" without data), "copydata reply 0",
  //            "mousehook set", "mousehook unhook", "mousehook refused",
  //            "mouse banners right press discarded" (see SendMouse)
  //   libraries: "library load /opt/zantrel/MouseHook.dll" (" failed" added
  //            when it does not load), "library call MouseHook.dll InstallHook
  //            4096", "library call MouseHook.dll UninstallHook",
  //            "library release MouseHook.dll"
  const std::vector<std::string>& Log() const;
  void ClearLog();

  // --- Browser panes ------------------------------------------------------
  void SetWeb(Web web);
  std::vector<NavigateCall> Navigations() const;
  std::vector<BeforeNavigateRecord> BeforeNavigates() const;
  // The address a pane shows (its last completed load), empty before any.
  std::string Shown(const std::string& pane) const;
  // A user's click on a link in a pane: raises BeforeNavigate2 with the target;
  // a target that names no frame of the pane (other than "", "_self", "_top",
  // "_parent") asks for a new window when the navigation goes ahead. The link
  // lies in a document of the address `from`; when that is not given, in the
  // page the pane shows (a pane that shows none: the starter is unknown).
  void ClickLink(const std::string& pane, const std::string& url, const std::string& target = "",
                 const std::optional<std::string>& from = std::nullopt);
  // A user's click on a link inside frame `frame` (from 0) of the pane's page,
  // aimed at that frame: BeforeNavigate2 comes from the pane with the frame
  // as pDisp ("before banners frame 0 <url> ..."); when it goes ahead only
  // the frame loads and completes, and the pane keeps its address. The
  // frame's document has the address `from`, or the page's when not given.
  void ClickFrameLink(const std::string& pane, int frame, const std::string& url,
                      const std::optional<std::string>& from = std::nullopt);
  // A script of the page opens a new window (no BeforeNavigate2 in the pane),
  // without a click, or with `of_the_click` as the engine counts a window
  // that a timer of the last click's handler opens soon after it. A new
  // window goes to the pane that NewWindow2 names as its host: that pane
  // raises its own BeforeNavigate2 (no target, started by the document that
  // asked for the window) and loads the address. A pane without a NewWindow2
  // handler opens the address of a clicked window in the user's default
  // browser, once per click, and nothing else.
  void OpenWindow(const std::string& pane, const std::string& url, bool of_the_click = false);
  // A user's click in the pane whose handler in the page opens a new window
  // for each address, each counted as the click's.
  void ClickOpeningWindows(const std::string& pane, const std::vector<std::string>& urls);
  // Makes the next `count` calls of Navigate on a pane throw EBrowserError.
  void FailNavigate(const std::string& pane, int count);
  // The web process that shows a pane's page dies: a load in progress never
  // completes, and the pane raises PageLost from the loop.
  void EndWebProcess(const std::string& pane);

  // --- Shell --------------------------------------------------------------
  const std::vector<std::string>& Openings() const;         // handed to the opener
  const std::vector<std::string>& RefusedOpenings() const;  // not openable
  const std::vector<THandle>& OpeningParents() const;       // the parent window of each opening
  // Toolbars registered with the simulated shell, and the work areas left,
  // in device pixels.
  TRect WorkArea(int monitor) const;
  // Whether the shell accepts new toolbars from now on (see Options).
  void SetShellAcceptsToolbars(bool accepts);
  void SetToolbarAdjust(ToolbarAdjust adjust);

  // --- Input and windows --------------------------------------------------
  // Nothing makes the pointer query fail; the pointer starts at (0, 0).
  void SetPointer(std::optional<TPoint> position);
  // The pointer is over another program's window (true) or over whatever of
  // ours lies at its place (false, the start).
  void SetPointerOverOtherProgram(bool over);
  // The left button goes down / up at the pointer, as loop events at the
  // current time; over a window of ours it reaches that form. A press within
  // the double-click time (SetDoubleClickTime) of a first press, on the same
  // window and within 4 px of it, is the second press of a double click
  // (recorded "button double" instead of "button down").
  void PressButton();
  void ReleaseButton();
  // Delivers WM_COPYDATA to the main form, as a loop event at the current time.
  void SendCopyData(bool has_data, std::uint32_t dwData);
  // A mouse button event aimed at a control, through the installed mouse
  // filter; true when it reaches the control. A browser pane counts as a
  // pane's document, every other control as another window.
  bool SendMouse(const TControl& target, TMouseButton button, TMouseAction action);
  bool MouseHookInstalled() const;
  // Paths of the libraries loaded and not yet released.
  std::vector<std::string> LoadedLibraries() const;
  // Boxes shown so far (open and closed), the oldest first.
  const std::vector<Box>& ShownBoxes() const;
  // Closes the newest open box (as its OK button would).
  void CloseTopBox();
  // Boxes close themselves after this many virtual ms; nothing: they stay.
  void AutoCloseBoxes(std::optional<std::int64_t> after_ms);

  // --- Notification area ----------------------------------------------------
  //   record: "tray add 32x32", "tray remove", "tray host restarted",
  //           "tray menu <x>,<y> at <ms>: <caption>|-|...", "tray choose <caption>"
  int TrayIcons() const;
  // The desktop's double-click time, for the tray icon and the left button.
  void SetDoubleClickTime(int ms);
  void RestartTrayHost();
  // Clicks on the icon at a screen point, as loop events at the current time.
  void TrayClick(TrayButton button, TPoint at);
  void TrayDoubleClick(TPoint at);
  void TrayKeyboardSelect(TPoint at);
  // The open tray menu's entries ("-" for the separator); empty when closed.
  std::vector<std::string> TrayMenu() const;
  void ChooseTrayEntry(const std::string& caption);

  // The peers' view of a form's window by name (position on screen), also
  // after the form is gone; std::out_of_range for a form that never had one.
  TRect WindowRect(const std::string& form_name) const;
  // The same in the screen's device pixels.
  TRect DeviceWindowRect(const std::string& form_name) const;
  bool WindowVisible(const std::string& form_name) const;
  bool WindowTopmost(const std::string& form_name) const;
  bool SkipsTaskbar(const std::string& form_name) const;
  // Whether a form's window takes input (a modal window elsewhere disables it).
  bool WindowEnabled(const std::string& form_name) const;
  // Whether a form's window is being shown modally.
  bool WindowModal(const std::string& form_name) const;
  // The window a form's window belongs to (0 for none).
  THandle WindowOwner(const std::string& form_name) const;
  // The user's click on a control of a form, delivered now: recorded as
  // "click <name>", or "click <name> ignored" when the control does not show
  // or its window takes no input, which then runs nothing.
  void Click(TControl& control);
  // The form whose window was created first (the application's main form),
  // while it exists; nothing before and after.
  TForm* MainForm() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace divozar::headless
