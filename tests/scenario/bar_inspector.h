#pragma once
// Access to the running bar's private state and components, so scenario
// tests can check (and where a case needs it, preset) what the bar holds.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "bar/divozar.h"

namespace divozar {

struct BarInspector {
  // The state record.
  static bool& appbarregistered(TDivozar& bar) { return bar.appbarregistered; }
  static std::uint8_t& barpos(TDivozar& bar) { return bar.barpos; }
  static std::string& sessionid(TDivozar& bar) { return bar.sessionid; }
  static std::string& tan(TDivozar& bar) { return bar.tan; }
  static std::int32_t& bannerlayout(TDivozar& bar) { return bar.bannerlayout; }
  static std::int32_t& countdown(TDivozar& bar) { return bar.countdown; }
  static std::string& balance(TDivozar& bar) { return bar.balance; }
  static std::int32_t& clickguard(TDivozar& bar) { return bar.clickguard; }
  static std::int32_t& bannertyp(TDivozar& bar) { return bar.bannertyp; }
  static bool& halted(TDivozar& bar) { return bar.halted; }
  static std::string& popup(TDivozar& bar) { return bar.popup; }
  static std::string& rightmode(TDivozar& bar) { return bar.rightmode; }
  static std::int32_t& activity(TDivozar& bar) { return bar.activity; }
  static std::int32_t& lastmousex(TDivozar& bar) { return bar.lastmousex; }
  static std::int32_t& lastmousey(TDivozar& bar) { return bar.lastmousey; }
  static std::string& infoline(TDivozar& bar) { return bar.infoline; }
  static std::string& hovertext(TDivozar& bar) { return bar.hovertext; }
  static std::string& statustext(TDivozar& bar) { return bar.statustext; }
  static THookInstall& keyboardinstall(TDivozar& bar) { return bar.keyboardinstall; }
  static THookUninstall& keyboarduninstall(TDivozar& bar) { return bar.keyboarduninstall; }
  static HMODULE& keyboardhook(TDivozar& bar) { return bar.keyboardhook; }
  static THookInstall& mouseinstall(TDivozar& bar) { return bar.mouseinstall; }
  static THookUninstall& mouseuninstall(TDivozar& bar) { return bar.mouseuninstall; }
  static HMODULE& mousehook(TDivozar& bar) { return bar.mousehook; }
  static std::string& savedmode(TDivozar& bar) { return bar.savedmode; }
  static APPBARDATA& appbardata(TDivozar& bar) { return bar.appbardata; }
  static bool& dockingbusy(TDivozar& bar) { return bar.dockingbusy; }
  static Tappinfo* appinfo(TDivozar& bar) { return bar.appinfo; }

  // The components of the form description.
  static TPanel& Panel1(TDivozar& bar) { return *bar.Panel1; }
  static TPanel& Panel2(TDivozar& bar) { return *bar.Panel2; }
  static TImage& Image3(TDivozar& bar) { return *bar.Image3; }
  static TImage& Image1(TDivozar& bar) { return *bar.Image1; }
  static TLabel& Label1(TDivozar& bar) { return *bar.Label1; }
  static TLabel& guthaben(TDivozar& bar) { return *bar.guthaben; }
  static TWebBrowser& banners(TDivozar& bar) { return *bar.banners; }
  static TPanel& Panel3(TDivozar& bar) { return *bar.Panel3; }
  static TPanel& Panel4(TDivozar& bar) { return *bar.Panel4; }
  static TWebBrowser& infos(TDivozar& bar) { return *bar.infos; }
  static TLabel& infotext(TDivozar& bar) { return *bar.infotext; }
  static TPanel& Panel5(TDivozar& bar) { return *bar.Panel5; }
  static TWebBrowser& helper(TDivozar& bar) { return *bar.helper; }
  static TImage& Image4(TDivozar& bar) { return *bar.Image4; }
  static TImage& Image5(TDivozar& bar) { return *bar.Image5; }
  static TImage& Image6(TDivozar& bar) { return *bar.Image6; }
  static TImage& Image7(TDivozar& bar) { return *bar.Image7; }
  static TImage& Image8(TDivozar& bar) { return *bar.Image8; }
  static TImage& Image2(TDivozar& bar) { return *bar.Image2; }
  static TTimer& Timer1(TDivozar& bar) { return *bar.Timer1; }
  static TKestrovaImage& Button(TDivozar& bar, const std::string& name) {
    for (TKestrovaImage* b : {bar.Image4, bar.Image5, bar.Image6, bar.Image7, bar.Image8, bar.Image2}) {
      if (b->Name() == name) return *b;
    }
    throw std::out_of_range("no image button " + name);
  }
  static TActionList& ActionList1(TDivozar& bar) { return *bar.ActionList1; }
  static TPopupMenu& PopupMenu1(TDivozar& bar) { return *bar.PopupMenu1; }
};

}  // namespace divozar
