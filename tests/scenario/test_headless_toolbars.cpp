// The simulated shell's desktop-toolbar service: where it places a strip,
// what it reserves, and when it refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace divozar {
namespace {

// Every expectation in this fixture rests on these two monitors: the primary's work area ends at y
// 738 above its taskbar, and the secondary's work area is its whole screen, from x 1024 to 2304
// and from y 0 to 1024.
class HeadlessToolbarTest : public BarScenario {
 protected:
  HeadlessToolbarTest() {
    // A primary 1024x768 with a 30-pixel taskbar, and a 1280x1024 monitor to its right.
    options.monitors = {{{0, 0, 1024, 768}, {0, 0, 1024, 738}}, {{1024, 0, 2304, 1024}, {1024, 0, 2304, 1024}}};
  }

  // Sends one desktop-toolbar message for a window and an edge, with rc as the requested strip. It
  // writes the shell's possibly moved or resized rectangle back into rc and returns the shell's
  // answer, where 0 means the shell refused.
  unsigned Send(TAppBarMessage message, THandle window, unsigned edge, TRect& rc) {
    APPBARDATA data;
    data.cbSize = kAppBarDataSize;
    data.hWnd = window;
    data.uEdge = edge;
    data.rc = rc;
    const unsigned result = Os().Toolbars().AppBarMessage(message, data);
    rc = data.rc;
    return result;
  }

  // Registers a window and reserves the strip it asks for; returns the grant.
  TRect Dock(THandle window, unsigned edge, TRect asked) {
    // Registration must come first, because the shell answers 0 to positioning for an unregistered
    // window. SETPOS then reserves the rectangle that QUERYPOS fitted, which is carried over in
    // asked.
    EXPECT_NE(Send(TAppBarMessage::ABM_NEW, window, edge, asked), 0u);
    Send(TAppBarMessage::ABM_QUERYPOS, window, edge, asked);
    Send(TAppBarMessage::ABM_SETPOS, window, edge, asked);
    return asked;
  }
};

TEST_F(HeadlessToolbarTest, FitsTheStripToTheEdgeOfTheMonitorHoldingTheRectangle) {
  struct Case {
    const char* what;
    unsigned edge;
    TRect asked;
    TRect granted;
  };
  // Each grant keeps the asked height and spans the chosen monitor's work area. In "moved and
  // widened" the height is 132-68=64, and the bottom of the primary gives 738-64=674 to 738,
  // across 0 to 1024. "Mostly on the secondary" overlaps the primary by 24 pixels and the
  // secondary by 276, so it goes to the secondary's top.
  const Case cases[] = {
      {"top of the primary", ABE_TOP, {0, 0, 1024, 68}, {0, 0, 1024, 68}},
      {"bottom stops at the taskbar", ABE_BOTTOM, {0, 670, 1024, 738}, {0, 670, 1024, 738}},
      {"moved and widened to the work area", ABE_BOTTOM, {61, 68, 1016, 132}, {0, 674, 1024, 738}},
      {"mostly on the secondary", ABE_TOP, {1000, 300, 1300, 364}, {1024, 0, 2304, 64}},
      {"on no monitor: the nearest", ABE_BOTTOM, {3000, 2000, 3100, 2064}, {1024, 960, 2304, 1024}},
  };
  for (const Case& c : cases) {
    TRect rc = c.asked;
    // The same handle is used in every case, so it is removed at the end of each pass; a second
    // ABM_NEW for a registered window is refused.
    EXPECT_EQ(Send(TAppBarMessage::ABM_NEW, 0x77, c.edge, rc), 1u) << c.what;
    // The strip is only queried and never set, so no case reserves space that would shift the next
    // one.
    EXPECT_EQ(Send(TAppBarMessage::ABM_QUERYPOS, 0x77, c.edge, rc), 1u) << c.what;
    EXPECT_EQ(rc, c.granted) << c.what;
    EXPECT_EQ(Send(TAppBarMessage::ABM_REMOVE, 0x77, c.edge, rc), 1u) << c.what;
  }
}

TEST_F(HeadlessToolbarTest, ReservedStripsShrinkTheWorkAreaUntilRemoved) {
  const TRect first = Dock(0x10, ABE_TOP, {0, 0, 1024, 68});
  // It asks for the top edge like the first strip, so it is stacked under it: 68 plus its height
  // of 64 gives 132.
  const TRect second = Dock(0x20, ABE_TOP, {0, 0, 1024, 64});
  const TRect bottom = Dock(0x30, ABE_BOTTOM, {0, 700, 1024, 738});

  EXPECT_EQ(first, (TRect{0, 0, 1024, 68}));
  EXPECT_EQ(second, (TRect{0, 68, 1024, 132}));  // stacked below the first
  EXPECT_EQ(bottom, (TRect{0, 700, 1024, 738}));
  // Both top strips and the bottom one are taken out of the primary's work area, which then runs
  // from 132 to 700; the secondary's work area is untouched.
  EXPECT_EQ(Os().WorkArea(0), (TRect{0, 132, 1024, 700}));
  EXPECT_EQ(Os().Screens().WorkAreaFor({10, 10, 20, 20}), (TRect{0, 132, 1024, 700}));
  EXPECT_EQ(Os().WorkArea(1), (TRect{1024, 0, 2304, 1024}));

  TRect rc = first;
  EXPECT_EQ(Send(TAppBarMessage::ABM_REMOVE, 0x10, ABE_TOP, rc), 1u);
  EXPECT_EQ(Send(TAppBarMessage::ABM_REMOVE, 0x30, ABE_BOTTOM, rc), 1u);
  // Only the second's strip is left; the shell moves no toolbar by itself.
  EXPECT_EQ(Os().WorkArea(0), (TRect{0, 132, 1024, 738}));
}

TEST_F(HeadlessToolbarTest, RegistrationRules) {
  TRect rc{0, 0, 1024, 64};
  // Positioning and removal are both refused before ABM_NEW.
  EXPECT_EQ(Send(TAppBarMessage::ABM_QUERYPOS, 0x10, ABE_TOP, rc), 0u) << "not registered";
  EXPECT_EQ(Send(TAppBarMessage::ABM_REMOVE, 0x10, ABE_TOP, rc), 0u) << "not registered";
  EXPECT_EQ(Send(TAppBarMessage::ABM_NEW, 0x10, ABE_TOP, rc), 1u);
  EXPECT_EQ(Send(TAppBarMessage::ABM_NEW, 0x10, ABE_TOP, rc), 0u) << "registered twice";

  Os().SetShellAcceptsToolbars(false);
  EXPECT_EQ(Send(TAppBarMessage::ABM_NEW, 0x20, ABE_TOP, rc), 0u) << "shell refuses";
  EXPECT_THAT(Os().Log(), ::testing::Contains("appbar ABM_NEW edge=1 0,0,1024,64 = 0"));
}

TEST_F(HeadlessToolbarTest, AnAdjustingShellDecidesTheReservedStrip) {
  // The adjuster sees SETPOS after fitting and cuts the strip to 40 pixels high. Both the grant
  // handed back to the caller and the work area follow the cut rectangle, and the log line shows
  // the asked and the granted rectangle.
  Os().SetToolbarAdjust([](TAppBarMessage message, APPBARDATA& data) {
    if (message == TAppBarMessage::ABM_SETPOS) data.rc.bottom = data.rc.top + 40;
  });

  const TRect granted = Dock(0x10, ABE_TOP, {0, 0, 1024, 68});

  EXPECT_EQ(granted, (TRect{0, 0, 1024, 40}));
  EXPECT_EQ(Os().WorkArea(0), (TRect{0, 40, 1024, 738}));
  EXPECT_THAT(Os().Log(), ::testing::Contains("appbar ABM_SETPOS edge=1 0,0,1024,68 -> 0,0,1024,40 = 1"));
}

}  // namespace
}  // namespace divozar
