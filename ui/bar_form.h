#pragma once
// The bar window's form description: every component with its parent,
// alignment, place, size, colours, fonts and texts.
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/form.h"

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
  TImage* Image4 = nullptr;
  TImage* Image5 = nullptr;
  TImage* Image6 = nullptr;
  TImage* Image7 = nullptr;
  TImage* Image8 = nullptr;
  TImage* Image2 = nullptr;
  std::unique_ptr<TTimer> Timer1;
};

// Described place and client size of the window, before docking moves it.
constexpr int kDescribedLeft = 61;
constexpr int kDescribedTop = 68;
constexpr int kDescribedClientWidth = 955;
constexpr int kDescribedClientHeight = 68;
constexpr TColor kBarColor = 16249847;  // #F7F3F7

// Builds the components into `form` (event bindings are the bar's own).
void LoadBarFormDescription(TForm& form, TApplication& app, TDIVOZAR& components);

}  // namespace divozar
