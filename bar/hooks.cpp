// Right-click suppression in the panes, and the optional hook libraries
// beside the executable.
#include "bar/divozar.h"
#include "bar/mouse_hook.h"
#include "tools/mtools.h"

namespace divozar {

namespace {

constexpr const char* kKeyboardHookLibrary = "KeyboardHook.dll";
constexpr const char* kMouseHookLibrary = "MouseHook.dll";

// The folder and the name joined with exactly one "/".
std::string InFolder(std::string folder, const std::string& name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name;
}

}  // namespace

void TDivozar::InstallRightClickHook() { rightclickhook = Os().Input().SetMouseHook(MouseHookProc); }

void TDivozar::RemoveRightClickHook() {
  if (rightclickhook == 0) return;
  Os().Input().UnhookMouseHook(rightclickhook);
  rightclickhook = 0;
}

bool TDivozar::LoadHookLibrary(const std::string& name, HMODULE& module, THookInstall& install,
                               THookUninstall& uninstall) {
  Libraries& libraries = Os().Loader();
  const std::string path = InFolder(ExtractFilePath(Application().ExeName()), name);
  // A missing library, one that cannot be loaded and one without both
  // exports are all simply absent: the bar runs as without them.
  if (!libraries.FileExists(path)) return false;
  HMODULE loaded = libraries.LoadLibrary(path);
  if (loaded == nullptr) return false;
  THookInstall found_install = libraries.GetWindowProcAddress(loaded, "InstallHook");
  THookUninstall found_uninstall = libraries.GetProcAddress(loaded, "UninstallHook");
  if (!found_install || !found_uninstall) {
    libraries.FreeLibrary(loaded);
    return false;
  }
  module = loaded;
  install = std::move(found_install);
  uninstall = std::move(found_uninstall);
  return true;
}

void TDivozar::LoadHookLibraries() {
  LoadHookLibrary(kKeyboardHookLibrary, keyboardhook, keyboardinstall, keyboarduninstall);
  LoadHookLibrary(kMouseHookLibrary, mousehook, mouseinstall, mouseuninstall);
}

void TDivozar::InstallHookLibraries() {
  const unsigned long window = Handle();
  if (keyboardhook != kNoLibrary) keyboardinstall(window);
  if (mousehook != kNoLibrary) mouseinstall(window);
}

void TDivozar::ReleaseHookLibraries() {
  Libraries& libraries = Os().Loader();
  if (keyboardhook != kNoLibrary) {
    keyboarduninstall();
    libraries.FreeLibrary(keyboardhook);
    keyboardhook = kNoLibrary;
    keyboardinstall = nullptr;  // they pointed into the library
    keyboarduninstall = nullptr;
  }
  if (mousehook != kNoLibrary) {
    mouseuninstall();
    libraries.FreeLibrary(mousehook);
    mousehook = kNoLibrary;
    mouseinstall = nullptr;
    mouseuninstall = nullptr;
  }
}

}  // namespace divozar
