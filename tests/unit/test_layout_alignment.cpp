// The bar's panels and panes are placed by alignment alone; these cases pin
// the geometry the bar relies on at its described and docked sizes.
#include <gtest/gtest.h>

#include "platform/components/application.h"
#include "platform/components/controls.h"

namespace divozar {
namespace {

struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds&) const = default;
};

Bounds Of(const TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// The bar's control tree as its description builds it, without a toolkit.
struct BarTree {
  TControl window{"Divozar", nullptr};
  TPanel panel1{"Panel1", &window};
  TPanel panel2{"Panel2", &panel1};
  TControl banners{"banners", &panel1};
  TPanel panel3{"Panel3", &panel1};
  TPanel panel4{"Panel4", &panel3};
  TControl infos{"infos", &panel3};

  BarTree() {
    window.SetBounds(61, 68, 955, 68);
    panel1.SetBounds(0, 0, 955, 68);
    panel1.SetAlign(TAlign::alClient);
    panel2.BevelOuter = TBevelCut::bvNone;
    panel2.SetBounds(1, 1, 297, 66);
    panel2.SetAlign(TAlign::alLeft);
    banners.SetBounds(298, 1, 470, 66);
    banners.SetAlign(TAlign::alLeft);
    panel3.BevelOuter = TBevelCut::bvNone;
    panel3.SetBounds(768, 1, 186, 66);
    panel3.SetAlign(TAlign::alClient);
    panel4.BevelOuter = TBevelCut::bvNone;
    panel4.SetBounds(0, 0, 3, 66);
    panel4.SetAlign(TAlign::alLeft);
    infos.SetBounds(3, 0, 183, 66);
    infos.SetAlign(TAlign::alClient);
  }
  void LayoutOne() {
    panel3.Hide();
    banners.SetAlign(TAlign::alClient);
  }
  void LayoutZero() {
    banners.SetAlign(TAlign::alLeft);
    banners.SetWidth(470);
    panel3.Show();
  }
};

TEST(LayoutAlignment, DescribedSizeMatchesTheFormDescription) {
  BarTree bar;
  EXPECT_EQ(Of(bar.panel1), (Bounds{0, 0, 955, 68}));
  EXPECT_EQ(Of(bar.panel2), (Bounds{1, 1, 297, 66}));
  EXPECT_EQ(Of(bar.banners), (Bounds{298, 1, 470, 66}));
  EXPECT_EQ(Of(bar.panel3), (Bounds{768, 1, 186, 66}));
  EXPECT_EQ(Of(bar.panel4), (Bounds{0, 0, 3, 66}));
  EXPECT_EQ(Of(bar.infos), (Bounds{3, 0, 183, 66}));
}

TEST(LayoutAlignment, DockedWidthsFollowTheWindowInBothLayouts) {
  for (int width : {1024, 1280, 800}) {
    SCOPED_TRACE(width);
    BarTree bar;
    bar.window.SetBounds(0, 700, width, 64);
    bar.panel1.SetBounds(0, 0, width, 64);  // the window's client-aligned child
    EXPECT_EQ(Of(bar.banners), (Bounds{298, 1, 470, 62}));
    EXPECT_EQ(Of(bar.infos), (Bounds{3, 0, width - 772, 62}));

    bar.LayoutOne();
    EXPECT_EQ(Of(bar.banners), (Bounds{298, 1, width - 299, 62}));
    EXPECT_FALSE(bar.panel3.Visible());

    bar.LayoutZero();
    EXPECT_EQ(Of(bar.banners), (Bounds{298, 1, 470, 62}));
    EXPECT_EQ(Of(bar.panel3), (Bounds{768, 1, width - 769, 62}));
    EXPECT_EQ(Of(bar.infos), (Bounds{3, 0, width - 772, 62}));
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
