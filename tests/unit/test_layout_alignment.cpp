// The bar's panels and panes are placed by alignment alone; these cases pin
// the geometry the bar relies on at its described and docked sizes, on the
// bar window as its form description builds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/components/application.h"
#include "platform/components/controls.h"
#include "platform/headless/headless_platform.h"
#include "ui/bar_form.h"

namespace divozar {
namespace {

struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds&) const = default;
};
void PrintTo(const Bounds& b, std::ostream* out) {
  *out << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
}

Bounds Of(const TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// The bar window with its described components and none of the bar's handlers.
class DescribedBar : public TForm, public TDIVOZAR {
 public:
  explicit DescribedBar(TApplication& app) : TForm(app, "Divozar") {}
  ~DescribedBar() override { Destruct(); }

  // The two banner layouts, switched as the bar switches them.
  void LayoutOne() {
    Panel3->Hide();
    banners->SetAlign(TAlign::alClient);
  }
  void LayoutZero() {
    banners->SetAlign(TAlign::alLeft);
    banners->SetWidth(470);
    Panel3->Show();
  }

 protected:
  void CreateComponents() override { LoadBarFormDescription(*this, Application(), *this); }
};

class LayoutAlignment : public ::testing::Test {
 protected:
  LayoutAlignment() : os_(Options()), app_(os_) { app_.CreateForm(bar_); }

  static headless::HeadlessPlatform::Options Options() {
    headless::HeadlessPlatform::Options options;
    // Never read or written: a form description keeps no settings.
    options.registry_file = (std::filesystem::path(::testing::TempDir()) / "layout-alignment.reg").string();
    return options;
  }

  headless::HeadlessPlatform os_;
  TApplication app_;
  DescribedBar* bar_ = nullptr;
};

TEST_F(LayoutAlignment, DescribedSizeMatchesTheFormDescription) {
  EXPECT_EQ(Of(*bar_), (Bounds{61, 68, 955, 68}));
  EXPECT_EQ(Of(*bar_->Panel1), (Bounds{0, 0, 955, 68}));
  EXPECT_EQ(Of(*bar_->Panel2), (Bounds{1, 1, 297, 66}));
  EXPECT_EQ(Of(*bar_->banners), (Bounds{298, 1, 470, 66}));
  EXPECT_EQ(Of(*bar_->Panel3), (Bounds{768, 1, 186, 66}));
  EXPECT_EQ(Of(*bar_->Panel4), (Bounds{0, 0, 3, 66}));
  EXPECT_EQ(Of(*bar_->infos), (Bounds{3, 0, 183, 66}));
}

TEST_F(LayoutAlignment, DockedWidthsFollowTheWindowInBothLayouts) {
  DescribedBar& bar = *bar_;
  for (int width : {1024, 1280, 800}) {
    SCOPED_TRACE(width);
    bar.SetBounds(0, 700, width, 64);
    EXPECT_EQ(Of(*bar.Panel1), (Bounds{0, 0, width, 64}));
    EXPECT_EQ(Of(*bar.banners), (Bounds{298, 1, 470, 62}));
    EXPECT_EQ(Of(*bar.infos), (Bounds{3, 0, width - 772, 62}));

    bar.LayoutOne();
    EXPECT_EQ(Of(*bar.banners), (Bounds{298, 1, width - 299, 62}));
    EXPECT_FALSE(bar.Panel3->Visible());

    bar.LayoutZero();
    EXPECT_EQ(Of(*bar.banners), (Bounds{298, 1, 470, 62}));
    EXPECT_EQ(Of(*bar.Panel3), (Bounds{768, 1, width - 769, 62}));
    EXPECT_EQ(Of(*bar.infos), (Bounds{3, 0, width - 772, 62}));
  }
}

TEST(ErrorBoxText, FullStopOnlyAfterCharactersThatSortAfterIt) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Fehler beim Setzen der Daten für 'WoIstDieBar'", "Fehler beim Setzen der Daten für 'WoIstDieBar'"},
      {"Schnittstelle nicht unterstützt", "Schnittstelle nicht unterstützt."},
      {"Wert 42", "Wert 42."},
      {"Fertig.", "Fertig."},
      {"Warum?", "Warum?."},
      {"Pfad/", "Pfad/."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorBoxText(c.message), c.shown) << c.message;
}

}  // namespace
}  // namespace divozar
