#pragma once
// The bar window's form description: every component with its parent,
// alignment, place, size, colours, fonts and texts.
#include "platform/components/browser.h"
#include "platform/components/controls.h"
#include "platform/components/form.h"
#include "platform/components/menus.h"
#include "platform/components/tray_icon.h"
#include "ui/kestrova_image.h"

namespace divozar {

class TApplication;

// The components of the bar window, in the description's order.
struct TDIVOZAR {
  TPanel* Panel1 = nullptr;
  TPanel* Panel2 = nullptr;
  TImage* Image3 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* guthaben = nullptr;
  TWebBrowser* banners = nullptr;
  TPanel* Panel3 = nullptr;
  TPanel* Panel4 = nullptr;
  TWebBrowser* infos = nullptr;
  TLabel* infotext = nullptr;
  TPanel* Panel5 = nullptr;
  TWebBrowser* helper = nullptr;
  // The image buttons, left to right: close, contact, home page,
  // information, questions, position.
  TKestrovaImage* Image4 = nullptr;
  TKestrovaImage* Image5 = nullptr;
  TKestrovaImage* Image6 = nullptr;
  TKestrovaImage* Image7 = nullptr;
  TKestrovaImage* Image8 = nullptr;
  TKestrovaImage* Image2 = nullptr;
  std::unique_ptr<TTimer> Timer1;

  // The commands; the buttons and the tray menu execute them.
  std::unique_ptr<TActionList> ActionList1;
  TAction* closebar = nullptr;
  TAction* kontakt = nullptr;
  TAction* home = nullptr;
  TAction* info = nullptr;
  TAction* togglepos = nullptr;
  TAction* faq = nullptr;

  // The tray menu and its entries.
  std::unique_ptr<TPopupMenu> PopupMenu1;
  TMenuItem* Schlieen1 = nullptr;  // close
  TMenuItem* N1 = nullptr;         // separator line
  TMenuItem* home1 = nullptr;
  TMenuItem* info1 = nullptr;
  TMenuItem* kontakt1 = nullptr;

  // Last, so it goes first: the icon is removed before its menu is freed.
  std::unique_ptr<TJvTrayIcon> JvTrayIcon1;
};

// Described place and client size of the window, before docking moves it.
constexpr int kDescribedLeft = 61;
constexpr int kDescribedTop = 68;
constexpr int kDescribedClientWidth = 955;
constexpr int kDescribedClientHeight = 68;
constexpr TColor kBarColor = 16249847;  // #F7F3F7

// Builds the components into `form` (event bindings are the bar's own). The
// tray icon is in the notification area when it returns.
void LoadBarFormDescription(TForm& form, TApplication& app, TDIVOZAR& components);

}  // namespace divozar
