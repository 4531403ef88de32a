#include "app/program.h"

#include "app/instance_guard.h"
#include "bar/divozar.h"
#include "platform/components/application.h"
#include "ui/bar_info.h"

namespace divozar {

int ProgramMain(Platform& platform) {
  // The guard comes last of the start-up steps and closes first at the end.
  NichtDoppeltStarten guard(platform);
  if (!guard.CheckSingleInstance()) return 0;

  {
    TApplication Application(platform);
    Application.Initialize();
    Application.Title = "Zantrel Divozar V2";
    TDivozar* Divozar = nullptr;
    Application.CreateForm(Divozar);
    // The information dialog is made hidden, right after the bar.
    Tappinfo* appinfo = nullptr;
    Application.CreateForm(appinfo);
    Divozar->SetInfoDialog(appinfo);
    Application.Run();
    Application.DestroyForms();
  }
  guard.ReleaseInstanceMutex();
  return 0;
}

}  // namespace divozar
