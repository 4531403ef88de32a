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
  TPanel* Panel1 = nullptr;        // fills the window; holds everything visible
  TPanel* Panel2 = nullptr;        // left-hand panel: logo, balance, information line, buttons
  TImage* Image3 = nullptr;        // left-hand panel's background picture
  TImage* Image1 = nullptr;        // operator's logo
  TLabel* Label1 = nullptr;        // "Guthaben:" before the balance
  TLabel* guthaben = nullptr;      // the balance, "bitte einloggen" until the service sends one
  TWebBrowser* banners = nullptr;  // banner pane
  TPanel* Panel3 = nullptr;        // right-hand panel, hidden in the wide banner layout
  TPanel* Panel4 = nullptr;        // 3-pixel spacer left of the right-hand pane
  TWebBrowser* infos = nullptr;    // right-hand pane
  TLabel* infotext = nullptr;      // information line
  TPanel* Panel5 = nullptr;        // hidden panel, placed outside the client area
  TWebBrowser* helper = nullptr;   // hidden pane that hosts the banner pane's new windows
  // The image buttons, in one row on the left-hand panel.
  TKestrovaImage* Image4 = nullptr;  // close button
  TKestrovaImage* Image5 = nullptr;  // contact form button
  TKestrovaImage* Image6 = nullptr;  // home page button
  TKestrovaImage* Image7 = nullptr;  // information button
  TKestrovaImage* Image8 = nullptr;  // position button (top or bottom edge), the right-most
  TKestrovaImage* Image2 = nullptr;  // questions (FAQ) button, left of Image8
  std::unique_ptr<TTimer> Timer1;    // one-second tick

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
  TMenuItem* home1 = nullptr;      // home page
  TMenuItem* info1 = nullptr;      // information dialog
  TMenuItem* kontakt1 = nullptr;   // contact form

  // The tray icon. Last, so it goes first: the icon is removed before its
  // menu is freed.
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
