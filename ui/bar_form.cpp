#include "ui/bar_form.h"

#include "platform/components/application.h"
#include "ui/pictures.h"

namespace divozar {

namespace {

TFont Verdana(bool bold) {
  TFont font;
  font.Name = "Verdana";
  font.Height = 11;
  font.Bold = bold;
  return font;
}

TKestrovaImage* ImageButton(TForm& form, TPanel* parent, const char* name, int left, const char* hint) {
  auto* image = form.Add<TKestrovaImage>(name, parent);
  image->SetBounds(left, 40, 17, 18);
  image->Hint = hint;
  image->Cursor = TCursor::crHandPoint;
  // The hint shows in the information line, never as a tooltip.
  image->ShowHint = false;
  image->ParentShowHint = false;
  return image;
}

void BuildActionsAndTray(TApplication& app, TDIVOZAR& c) {
  c.ActionList1 = std::make_unique<TActionList>();
  c.closebar = c.ActionList1->Add("closebar", "Divozar schließen");
  c.kontakt = c.ActionList1->Add("kontakt", "Kontakt");
  c.home = c.ActionList1->Add("home", "Zantrel aufrufen");
  c.info = c.ActionList1->Add("info", "Informationen über diese Version");
  c.togglepos = c.ActionList1->Add("togglepos", "togglepos");
  c.faq = c.ActionList1->Add("faq", "faq");

  c.PopupMenu1 = std::make_unique<TPopupMenu>();
  c.Schlieen1 = c.PopupMenu1->Add("Schlieen1");
  c.Schlieen1->Action = c.closebar;
  c.N1 = c.PopupMenu1->Add("N1");
  c.N1->OwnCaption = "-";
  c.home1 = c.PopupMenu1->Add("home1");
  c.home1->Action = c.home;
  c.info1 = c.PopupMenu1->Add("info1");
  c.info1->Action = c.info;
  c.kontakt1 = c.PopupMenu1->Add("kontakt1");
  c.kontakt1->Action = c.kontakt;

  c.JvTrayIcon1 = std::make_unique<TJvTrayIcon>(app);
  c.JvTrayIcon1->Icon = LoadPicture(PictureResource::Icon);
  c.JvTrayIcon1->DropDownMenu = c.PopupMenu1.get();
  c.JvTrayIcon1->PopupMenu = c.PopupMenu1.get();
  c.JvTrayIcon1->SetActive(true);
}

}  // namespace

void LoadBarFormDescription(TForm& form, TApplication& app, TDIVOZAR& c) {
  form.Caption = "Divozar";
  form.Color = kBarColor;
  form.SetIcon(LoadPicture(PictureResource::Icon));
  form.SetBounds(kDescribedLeft, kDescribedTop, kDescribedClientWidth, kDescribedClientHeight);

  c.Panel1 = form.Add<TPanel>("Panel1", &form);
  c.Panel1->Color = kBarColor;
  c.Panel1->SetBounds(0, 0, 955, 68);
  c.Panel1->SetAlign(TAlign::alClient);

  c.Panel2 = form.Add<TPanel>("Panel2", c.Panel1);
  c.Panel2->BevelOuter = TBevelCut::bvNone;
  c.Panel2->SetBounds(1, 1, 297, 66);
  c.Panel2->SetAlign(TAlign::alLeft);

  c.Image3 = form.Add<TImage>("Image3", c.Panel2);
  c.Image3->SetBounds(0, 0, 298, 65);
  c.Image3->Picture = LoadPicture(PictureResource::Background);
  c.Image1 = form.Add<TImage>("Image1", c.Panel2);
  c.Image1->Picture = LoadPicture(PictureResource::Logo);
  c.Image1->SetBounds(8, -1, 78, 62);

  c.Label1 = form.Add<TLabel>("Label1", c.Panel2);
  c.Label1->Font = Verdana(true);
  c.Label1->SetBounds(71, 8, 66, 13);
  c.Label1->SetCaption("Guthaben:");

  c.guthaben = form.Add<TLabel>("guthaben", c.Panel2);
  c.guthaben->Font = Verdana(false);
  c.guthaben->SetBounds(139, 8, 84, 13);
  c.guthaben->SetCaption("bitte einloggen");

  c.banners = form.Add<TWebBrowser>("banners", c.Panel1, app);
  c.banners->SetBounds(298, 1, 470, 66);
  c.banners->SetAlign(TAlign::alLeft);

  c.Panel3 = form.Add<TPanel>("Panel3", c.Panel1);
  c.Panel3->BevelOuter = TBevelCut::bvNone;
  c.Panel3->Color = clParent;
  c.Panel3->SetBounds(768, 1, 186, 66);
  c.Panel3->SetAlign(TAlign::alClient);

  c.Panel4 = form.Add<TPanel>("Panel4", c.Panel3);
  c.Panel4->BevelOuter = TBevelCut::bvNone;
  c.Panel4->Color = clParent;
  c.Panel4->SetBounds(0, 0, 3, 66);
  c.Panel4->SetAlign(TAlign::alLeft);

  c.infos = form.Add<TWebBrowser>("infos", c.Panel3, app);
  c.infos->SetBounds(3, 0, 183, 66);
  c.infos->SetAlign(TAlign::alClient);

  c.infotext = form.Add<TLabel>("infotext", c.Panel2);
  c.infotext->Font.Name = "Arial";
  c.infotext->Font.Color = 16384;  // #004000
  c.infotext->AutoSize = false;
  c.infotext->SetBounds(72, 24, 161, 14);
  c.infotext->SetCaption(" ");

  // The hidden panel lies outside the client area; its browser hosts the
  // banner pane's new windows and never shows.
  c.Panel5 = form.Add<TPanel>("Panel5", &form);
  c.Panel5->SetVisible(false);
  c.Panel5->SetBounds(488, 144, 25, 33);
  c.helper = form.Add<TWebBrowser>("helper", c.Panel5, app);
  c.helper->SetBounds(0, 0, 470, 63);

  // Made in the order they stand, left to right, which is the order a
  // screen reader reads them in; none overlaps another.
  c.Image4 = ImageButton(form, c.Panel2, "Image4", 96, "Divozar schließen");
  c.Image5 = ImageButton(form, c.Panel2, "Image5", 114, "Kontaktformular");
  c.Image6 = ImageButton(form, c.Panel2, "Image6", 132, "Zur Zantrel Homepage");
  c.Image7 = ImageButton(form, c.Panel2, "Image7", 151, "Informationen zur Bar");
  c.Image2 = ImageButton(form, c.Panel2, "Image2", 169, "FAQ aufrufen");
  c.Image8 = ImageButton(form, c.Panel2, "Image8", 188, "Position wechseln");

  c.Image4->Picture = LoadPicture(PictureResource::CloseButton);
  c.Image5->Picture = LoadPicture(PictureResource::ContactButton);
  c.Image6->Picture = LoadPicture(PictureResource::HomeButton);
  c.Image7->Picture = LoadPicture(PictureResource::InfoButton);
  c.Image8->Picture = LoadPicture(PictureResource::ToggleButton);
  c.Image2->Picture = LoadPicture(PictureResource::FaqButton);

  c.Timer1 = std::make_unique<TTimer>(app);
  BuildActionsAndTray(app, c);
}

}  // namespace divozar
