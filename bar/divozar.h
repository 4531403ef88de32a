#pragma once
// The bar window: its state record and its handlers. The handlers are split
// by concern over the files of this folder.
#include <cstdint>
#include <string>

#include "bar/lost_page_wait.h"
#include "bar/parameters.h"
#include "platform/components/application.h"
#include "platform/components/browser.h"
#include "platform/components/form.h"
#include "platform/system/input_filter.h"
#include "platform/system/libraries.h"
#include "platform/system/shell.h"
#include "ui/bar_form.h"

namespace divozar {

class Tappinfo;

// The entry points of a hook library: InstallHook takes the bar's window.
using THookInstall = TWindowProc;
using THookUninstall = TVoidProc;

// Sentinel for "no library loaded" in the hook library handles.
inline HMODULE const kNoLibrary = reinterpret_cast<HMODULE>(static_cast<std::intptr_t>(-1));

class TDivozar : public TForm, protected TDIVOZAR {
 public:
  explicit TDivozar(TApplication& app);
  ~TDivozar() override;

  // Life cycle.
  void FormCreate(TForm* Sender);
  void FormShow(TForm* Sender);
  void FormDestroy(TForm* Sender);

  // Banner cycle and reply record.
  void LoadBanner();
  void bannersDocumentComplete(TWebBrowser* Sender, const void* pDisp, std::string& URL);
  void SetSessionId(const std::string& value);
  void SetTan(const std::string& value);
  void SetBalance(const std::string& value);
  void SetLayout(std::int32_t value);
  void SetCountdown(std::int32_t value);
  void SetTyp(std::int32_t value);
  void SetHalted(bool value);

  // Navigation rules and external opening.
  void bannersBeforeNavigate2(TWebBrowser* Sender, const void* pDisp, std::string& URL, int& Flags,
                              std::string& TargetFrameName, std::string& PostData, std::string& Headers, bool& Cancel);
  void bannersNewWindow2(TWebBrowser* Sender, TBrowserApplication& ppDisp, bool& Cancel);
  TAppendResult AppendParameters(const std::string& address);
  void OpenGuarded(const std::string& address, bool& Cancel);
  void OpenUrl(const std::string& address);
  void SetClickGuard(std::int32_t value);
  std::string GetBarVersion();

  // Activity watch and the one-second tick.
  void Timer1Timer(TTimer* Sender);
  void CheckMouse();
  void SetActivity(std::int32_t value);
  void WMCopyData(TWMCopyData& message) override;

  // Right-hand pane and pop-up.
  void SetRightPane(const std::string& mode);
  void SetPopup(const std::string& value);

  // Panes that lost their page with the engine's web process, and the
  // tick's look at whether they may load again.
  void bannersPageLost(TWebBrowser* Sender);
  void infosPageLost(TWebBrowser* Sender);
  void RecoverLostPages(bool tick);

  // Docking as a desktop toolbar.
  void DockTop();
  void DockBottom();
  void DockAt(std::uint8_t edge);
  void SetAppbarRegistered(bool value);
  void toggleposExecute(void* Sender);

  // Right-click suppression and the hook libraries.
  void InstallRightClickHook();
  void RemoveRightClickHook();
  void LoadHookLibraries();
  void InstallHookLibraries();
  void ReleaseHookLibraries();
  // Commands and the image buttons.
  void closebarExecute(TObject* Sender);
  void kontaktExecute(TObject* Sender);
  void homeExecute(TObject* Sender);
  void faqExecute(TObject* Sender);
  void Image4Click(TObject* Sender);
  void Image5Click(TObject* Sender);
  void Image6Click(TObject* Sender);
  void Image7Click(TObject* Sender);
  void Image8Click(TObject* Sender);
  void Image2Click(TObject* Sender);
  void Image4MouseEnter(TObject* Sender);
  void Image4MouseLeave(TObject* Sender);

  // Information line.
  void SetInfoLine(const std::string& text);
  void SetHoverText(const std::string& text);
  void SetStatus(const std::string& text);
  void ShowInfoText();

  // The information dialog, shown modally by the info command.
  void SetInfoDialog(Tappinfo* dialog) { appinfo = dialog; }
  void infoExecute(TObject* Sender);

 protected:
  void CreateComponents() override;

 private:
  friend struct BarInspector;  // read access for the tests
  Platform& Os() const { return Application().GetPlatform(); }
  void Dock(unsigned edge);
  void WriteDockingEdge(std::int32_t value);
  // Loads one hook library from the executable's folder; false leaves the
  // three fields as they were.
  bool LoadHookLibrary(const std::string& name, HMODULE& module, THookInstall& install, THookUninstall& uninstall);

  // The bar's state record, in declared order.
  bool appbarregistered = false;
  std::uint8_t barpos = 0;
  std::string sessionid;
  std::string tan;
  std::int32_t bannerlayout = 0;
  std::int32_t countdown = 0;
  std::string balance;
  std::int32_t clickguard = 0;
  std::int32_t bannertyp = 0;
  bool halted = false;
  std::string popup;
  std::string rightmode;
  std::int32_t activity = 0;
  std::int32_t lastmousex = 0;
  std::int32_t lastmousey = 0;
  std::string infoline;
  std::string hovertext;
  std::string statustext;
  THookInstall keyboardinstall = nullptr;
  THookUninstall keyboarduninstall = nullptr;
  HMODULE keyboardhook = nullptr;
  THookInstall mouseinstall = nullptr;
  THookUninstall mouseuninstall = nullptr;
  HMODULE mousehook = nullptr;
  std::string savedmode;

  // The mouse filter that keeps right clicks from the panes, 0 when none is
  // installed. The process has one bar, so the bar holds it.
  HHOOK rightclickhook = 0;
  // The one desktop-toolbar record, filled by each docking.
  APPBARDATA appbardata;
  // A docking is dispatching messages; another one asked for meanwhile is dropped.
  bool dockingbusy = false;
  // The one information dialog, made right after the bar.
  Tappinfo* appinfo = nullptr;
  // When each visible pane that lost its page may ask the service again.
  LostPageWait bannerswait;
  LostPageWait infoswait;
};

}  // namespace divozar
