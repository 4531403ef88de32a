// The bar window as its description builds it and docking resizes it: the
// places of the panes in both layouts, and the pictures and fonts each
// control is given.
#include <string>
#include <vector>

#include "fixture.h"
#include "ui/pictures.h"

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

class BarFace : public BarScenario {
 protected:
  void WithBar(const std::function<void(TDivozar&)>& act) {
    RunProgram([&](headless::HeadlessPlatform& os) { os.At(500, [&] { act(Bar()); }); }, 600);
  }
};

// Runs the whole check once per screen width; each pass starts from a fresh platform and reads the
// bar through one scheduled callback.
TEST_F(BarFace, DockedPanesInBothLayouts) {
  // Two screen widths, so no width of the described window can pass by chance.
  for (int screen_width : {1024, 1600}) {
    // Each width starts from a fresh platform, and the monitor set below is the one the following
    // RunProgram uses.
    ResetPlatform();
    // Full monitor and work area: the work area stops 30 pixels above the monitor's bottom (738 of
    // 768).
    options.monitors = {{{0, 0, screen_width, 768}, {0, 0, screen_width, 738}}};
    struct Seen {
      int client_width = 0, client_height = 0;
      Bounds panel2, banners, panel3, infos, banners_alone;
      // Starts true so that a run whose callback never fires fails the EXPECT_FALSE below;
      // client_width 0 fails the width check the same way.
      bool panel3_alone_visible = true;
      std::vector<Bounds> left_panel_before, left_panel_after;
    } seen;
    WithBar([&](TDivozar& bar) {
      // Collects the bounds of Panel2's direct children in Children() order, so the before and
      // after vectors compare element by element.
      auto left_panel = [&] {
        std::vector<Bounds> all;
        for (TControl* c : ControlOf(bar, "Panel2").Children()) all.push_back(Of(*c));
        return all;
      };
      // Layout 0 is set first, so the readings start from it whatever layout the start-up left in
      // place.
      bar.SetLayout(0);
      seen.client_width = bar.ClientWidth();
      seen.client_height = bar.ClientHeight();
      seen.panel2 = Of(ControlOf(bar, "Panel2"));
      seen.banners = Of(ControlOf<TWebBrowser>(bar, "banners"));
      seen.panel3 = Of(ControlOf(bar, "Panel3"));
      seen.infos = Of(ControlOf<TWebBrowser>(bar, "infos"));
      seen.left_panel_before = left_panel();
      // Layout 1 widens banners over Panel3's room and hides Panel3; only those two and the left
      // panel are read in it.
      bar.SetLayout(1);
      seen.banners_alone = Of(ControlOf<TWebBrowser>(bar, "banners"));
      seen.panel3_alone_visible = ControlOf(bar, "Panel3").Showing();
      seen.left_panel_after = left_panel();
      // Puts layout 0 back before the run ends.
      bar.SetLayout(0);
    });
    const int w = seen.client_width;
    SCOPED_TRACE(screen_width);
    EXPECT_EQ(w, screen_width);
    EXPECT_EQ(seen.client_height, 64);
    // The left panel keeps the same bounds at both widths; only Panel3 and the widths after it
    // depend on w.
    EXPECT_EQ(seen.panel2, (Bounds{1, 1, 297, 62}));
    EXPECT_EQ(seen.banners, (Bounds{298, 1, 470, 62}));
    // Panel3 starts where banners ends, 298 + 470 = 768, and ends at w - 1; at w = 1024 it is 255
    // wide.
    EXPECT_EQ(seen.panel3, (Bounds{768, 1, w - 769, 62}));
    // Relative to Panel3: 3 + (w - 772) = w - 769, so infos reaches Panel3's right edge; at w =
    // 1024 it is 252 wide.
    EXPECT_EQ(seen.infos, (Bounds{3, 0, w - 772, 62}));
    // Banners alone span from 298 to w - 1; at w = 1600 that is 1301 wide.
    EXPECT_EQ(seen.banners_alone, (Bounds{298, 1, w - 299, 62}));
    EXPECT_FALSE(seen.panel3_alone_visible);
    // The pictures, labels and buttons of the left panel keep their places.
    EXPECT_EQ(seen.left_panel_after, seen.left_panel_before);
    // Asserted first so that [0] is never read from an empty vector.
    ASSERT_FALSE(seen.left_panel_before.empty());
    EXPECT_EQ(seen.left_panel_before[0], (Bounds{0, 0, 298, 65}));  // the background, wider than its panel
  }
}

TEST_F(BarFace, TheWindowAndItsPanelsHaveTheirColours) {
  struct Case {
    const char* control;  // nullptr: the window itself
    TColor color;
  };
  const std::vector<Case> cases = {
      {nullptr, 16249847}, {"Panel1", 16249847}, {"Panel2", clBtnFace}, {"Panel3", clParent}, {"Panel4", clParent},
  };
  // Filled in the order of cases, so seen[i] belongs to cases[i].
  std::vector<TColor> seen;
  WithBar([&](TDivozar& bar) {
    for (const Case& c : cases)
      seen.push_back(c.control == nullptr ? bar.Color : ControlOf<TPanel>(bar, c.control).Color);
  });
  // Guards the indexing below if the callback never ran.
  ASSERT_EQ(seen.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(seen[i], cases[i].color) << (cases[i].control == nullptr ? "the window" : cases[i].control);
}

TEST_F(BarFace, EachControlHasItsPictureAndFont) {
  struct PictureCase {
    const char* image;
    PictureResource picture;
    Bounds bounds;
    TCursor cursor;
  };
  // The buttons from left to right, as they stand on the bar: FAQ before position.
  const std::vector<PictureCase> pictures = {
      {"Image3", PictureResource::Background, {0, 0, 298, 65}, TCursor::crDefault},
      {"Image1", PictureResource::Logo, {8, -1, 78, 62}, TCursor::crDefault},
      {"Image4", PictureResource::CloseButton, {96, 40, 17, 18}, TCursor::crHandPoint},
      {"Image5", PictureResource::ContactButton, {114, 40, 17, 18}, TCursor::crHandPoint},
      {"Image6", PictureResource::HomeButton, {132, 40, 17, 18}, TCursor::crHandPoint},
      {"Image7", PictureResource::InfoButton, {151, 40, 17, 18}, TCursor::crHandPoint},
      {"Image2", PictureResource::FaqButton, {169, 40, 17, 18}, TCursor::crHandPoint},
      {"Image8", PictureResource::ToggleButton, {188, 40, 17, 18}, TCursor::crHandPoint},
  };
  struct FontCase {
    const char* label;
    std::string family;
    bool bold;
    TColor color;
    bool auto_size;
    Bounds bounds;  // the width of an auto-sized label is the toolkit's
  };
  const std::vector<FontCase> fonts = {
      {"Label1", "Verdana", true, clWindowText, true, {71, 8, 66, 13}},
      {"guthaben", "Verdana", false, clWindowText, true, {139, 8, 84, 13}},
      {"infotext", "Arial", false, 0x004000, false, {72, 24, 161, 14}},
  };
  // Each vector is filled in the order of the cases it belongs to, so index i of a vector matches
  // case i.
  std::vector<bool> same_picture;
  std::vector<Bounds> image_bounds;
  std::vector<TCursor> image_cursors;
  std::vector<TFont> seen_fonts;
  std::vector<bool> seen_auto_size;
  std::vector<Bounds> seen_bounds;
  // Both flags start at the value that fails, so a callback that never ran cannot pass.
  bool panel5_shown = true;
  bool icon_ok = false;
  WithBar([&](TDivozar& bar) {
    for (const PictureCase& c : pictures) {
      image_bounds.push_back(Of(ControlOf<TImage>(bar, c.image)));
      image_cursors.push_back(ControlOf<TImage>(bar, c.image).Cursor);
      const TPicture& shown = ControlOf<TImage>(bar, c.image).Picture;
      const TPicture wanted = LoadPicture(c.picture);
      // An empty picture on the control fails even if the resource itself were empty; otherwise
      // size and pixel data must match the resource.
      same_picture.push_back(!shown.Empty() && shown.Width == wanted.Width && shown.Height == wanted.Height &&
                             shown.RGB == wanted.RGB);
    }
    for (const FontCase& c : fonts) {
      const TLabel& label = ControlOf<TLabel>(bar, c.label);
      seen_fonts.push_back(label.Font);
      seen_auto_size.push_back(label.AutoSize);
      seen_bounds.push_back(Of(label));
    }
    panel5_shown = ControlOf(bar, "Panel5").Showing();
    const TPicture& icon = bar.Icon();
    // The window icon must be 32 x 32 and carry the same pixel data as the Icon resource.
    icon_ok = icon.Width == 32 && icon.Height == 32 && icon.RGB == LoadPicture(PictureResource::Icon).RGB;
  });
  // Guards the indexing of the loop below.
  ASSERT_EQ(same_picture.size(), pictures.size());
  ASSERT_EQ(image_bounds.size(), pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(pictures[i].image);
    EXPECT_TRUE(same_picture[i]);
    EXPECT_EQ(image_bounds[i], pictures[i].bounds);
    EXPECT_EQ(image_cursors[i], pictures[i].cursor);
  }
  ASSERT_EQ(seen_fonts.size(), fonts.size());
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    // The trace names the family and boldness, which tells the two Verdana labels apart.
    SCOPED_TRACE(fonts[i].family + (fonts[i].bold ? " bold" : ""));
    EXPECT_EQ(seen_fonts[i].Name, fonts[i].family);
    // Every label uses height 11, so it is checked against a literal rather than a field of the
    // case.
    EXPECT_EQ(seen_fonts[i].Height, 11);
    EXPECT_EQ(seen_fonts[i].Bold, fonts[i].bold);
    EXPECT_FALSE(seen_fonts[i].Underline);
    EXPECT_EQ(seen_fonts[i].Color, fonts[i].color);
    EXPECT_EQ(seen_auto_size[i], fonts[i].auto_size);
    EXPECT_EQ(seen_bounds[i], fonts[i].bounds);
  }
  EXPECT_FALSE(panel5_shown);
  EXPECT_TRUE(icon_ok);
}

}  // namespace
}  // namespace divozar
