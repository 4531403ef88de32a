#pragma once
// The information dialog: the program's name and version, the operator with
// a postal address, a contact mail address and the service's home address.
// It is built hidden at start-up and shown modally by the bar's info command.
#include <string>

#include "platform/components/controls.h"
#include "platform/components/form.h"

namespace divozar {

class TApplication;

// The components of the dialog, in the description's order; each later one
// is drawn over the earlier ones.
struct TAPPINFO {
  TImage* Image1 = nullptr;              // background picture, the whole client area
  TLabel* Label1 = nullptr;              // the program's name, two lines
  TSpeedButton* SpeedButton1 = nullptr;  // "Schließen", the only way to close the dialog
  TLabel* Label2 = nullptr;              // version line
  TLabel* Label3 = nullptr;              // the operator and the postal address
  TLabel* Label4 = nullptr;              // contact mail address, opens a new mail
  TLabel* Label5 = nullptr;              // the service's home address, opens it
};

constexpr int kInfoClientWidth = 300;
constexpr int kInfoClientHeight = 200;
constexpr TColor kInfoColor = 16249847;  // #F7F3F7
constexpr TColor kLinkColor = 10485760;  // #0000A0

// The six lines of Label3 for the operator's texts.
std::string OperatorLines(const std::string& name, const std::string& street, const std::string& town);

// Builds the components into `form` (event bindings are the dialog's own);
// the links show the given addresses.
void LoadInfoFormDescription(TForm& form, TAPPINFO& components, const std::string& contact_address,
                             const std::string& home_address);

class Tappinfo : public TForm, public TAPPINFO {
 public:
  explicit Tappinfo(TApplication& app);

  void FormShow(TForm* Sender);
  void SpeedButton1Click(TObject* Sender);
  void Label5Click(TObject* Sender);
  void Label4Click(TObject* Sender);

  // The addresses the links show and open: settings of the build.
  std::string ContactAddress;
  std::string HomeAddress;

 protected:
  void CreateComponents() override;

 private:
  // The shell's "open" with the bar's window as parent; whatever fails is
  // swallowed and the dialog stays open.
  void OpenAddress(const std::string& address);
};

}  // namespace divozar
