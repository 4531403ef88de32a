/*
 * Builds and runs the information dialog. The constructor fixes the two link addresses from build
 * settings. CreateComponents hands them to LoadInfoFormDescription, which creates and places each
 * component and stores its pointer in the TAPPINFO base, and then binds the events. FormShow fills
 * in the version line each time the dialog is shown. The close button sets ModalResult, and the
 * two link labels open their address through the platform shell, with any failure swallowed in
 * OpenAddress.
 */
#include "ui/bar_info.h"

#include "platform/components/application.h"
#include "settings/build_config.h"
#include "settings/service_url.h"
#include "tools/web_address.h"
#include "ui/pictures.h"

namespace divozar {

namespace {

TFont LinkFont() {
  TFont font;  // the dialog's font, underlined and dark blue
  font.Underline = true;
  font.Color = kLinkColor;
  return font;
}

// Makes a one-line link label of fixed height 13 at the given position and width, using LinkFont
// and a hand cursor. The label is created through the form's Add under `name`.
TLabel* LinkLabel(TForm& form, const char* name, int left, int top, int width, const std::string& text) {
  auto* label = form.Add<TLabel>(name, &form);
  label->Font = LinkFont();
  label->Cursor = TCursor::crHandPoint;
  label->SetBounds(left, top, width, 13);
  label->SetCaption(text);
  return label;
}

}  // namespace

std::string OperatorLines(const std::string& name, const std::string& street, const std::string& town) {
  // For example, OperatorLines("A", "B", "C") gives "Zantrel ist ein Projekt von \n\nA\nB\n\nC":
  // six lines, with a blank line after the heading and another before the town.
  return "Zantrel ist ein Projekt von \n\n" + name + "\n" + street + "\n\n" + town;
}

void LoadInfoFormDescription(TForm& form, TAPPINFO& c, const std::string& contact_address,
                             const std::string& home_address) {
  form.Caption = "Informationen";
  form.Color = kInfoColor;
  form.Position = TPosition::poDesktopCenter;
  form.SetBounds(0, 0, kInfoClientWidth, kInfoClientHeight);

  c.Image1 = form.Add<TImage>("Image1", &form);
  c.Image1->SetBounds(0, 0, 300, 200);
  c.Image1->Picture = LoadPicture(PictureResource::InfoBackground);

  c.Label1 = form.Add<TLabel>("Label1", &form);
  c.Label1->Font.Name = "Arial";
  c.Label1->Font.Height = 19;
  c.Label1->Font.Bold = true;
  c.Label1->RightAligned = true;
  c.Label1->MultiLine = true;
  c.Label1->SetBounds(172, 8, 120, 44);
  c.Label1->SetCaption("Zantrel\nDivozar V2");

  c.SpeedButton1 = form.Add<TSpeedButton>("SpeedButton1", &form);
  c.SpeedButton1->Flat = true;
  c.SpeedButton1->SetBounds(224, 172, 71, 22);
  c.SpeedButton1->SetCaption("Schließen");

  c.Label2 = form.Add<TLabel>("Label2", &form);
  c.Label2->AutoSize = false;
  c.Label2->RightAligned = true;
  c.Label2->SetBounds(144, 72, 149, 13);
  // Only the prefix is set here; FormShow replaces the caption with the prefix plus the build's
  // version each time the dialog is shown.
  c.Label2->SetCaption("Version: ");

  c.Label3 = form.Add<TLabel>("Label3", &form);
  c.Label3->MultiLine = true;
  c.Label3->SetBounds(8, 100, 151, 78);
  c.Label3->SetCaption(
      OperatorLines(DIVOZAR_OPERATOR_NAME_SETTING, DIVOZAR_OPERATOR_STREET_SETTING, DIVOZAR_OPERATOR_TOWN_SETTING));

  c.Label4 = LinkLabel(form, "Label4", 172, 124, 120, contact_address);
  c.Label5 = LinkLabel(form, "Label5", 176, 144, 116, home_address);
}

Tappinfo::Tappinfo(TApplication& app)
    : TForm(app, "appinfo"),
      ContactAddress(DIVOZAR_CONTACT_MAIL_SETTING),
      HomeAddress(AsTheEngineWritesIt(ServiceUrlSetting())) {}

void Tappinfo::CreateComponents() {
  // *this is passed twice: as the form that receives the components and as the TAPPINFO whose
  // pointers are filled. The bindings below dereference those pointers, so they must come after
  // this call.
  LoadInfoFormDescription(*this, *this, ContactAddress, HomeAddress);

  // The description's event bindings.
  OnShow = [this](TForm* sender) { FormShow(sender); };
  SpeedButton1->OnClick = [this](TObject* sender) { SpeedButton1Click(sender); };
  Label5->OnClick = [this](TObject* sender) { Label5Click(sender); };
  Label4->OnClick = [this](TObject* sender) { Label4Click(sender); };
}

void Tappinfo::FormShow(TForm*) {
  // The version the bar reports to the service: the build's.
  Label2->SetCaption(std::string("Version: ") + DIVOZAR_BAR_VERSION_SETTING);
}

void Tappinfo::SpeedButton1Click(TObject*) { ModalResult = mrOk; }

void Tappinfo::Label5Click(TObject*) { OpenAddress(HomeAddress); }

// The "mailto:" prefix makes the shell open a new mail to the contact address instead of treating
// it as a file or web address.
void Tappinfo::Label4Click(TObject*) { OpenAddress("mailto:" + ContactAddress); }

void Tappinfo::OpenAddress(const std::string& address) {
  try {
    // When there is no main form yet, 0 is passed as the parent handle.
    const THandle parent = Application().MainForm != nullptr ? Application().MainForm->Handle() : 0;
    Application().GetPlatform().ShellService().ShellOpen(parent, address);
  } catch (...) {
    // A failed opening shows nothing and changes nothing.
  }
}

}  // namespace divozar
