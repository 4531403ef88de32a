// Which control the pointer is over, and the enter and leave notifications
// the tracking sends along a path of the pointer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/components/controls.h"
#include "platform/components/pointer_tracking.h"

namespace divozar {
namespace {

// A window with a panel that holds a background picture, two buttons side
// by side and a label, and a second panel beside it.
class Window : public TPanel {
 public:
  Window() : TPanel("Window", nullptr) { SetBounds(0, 0, 300, 70); }
};

struct Layout {
  Window window;
  TPanel left{"Left", &window};
  TImage background{"Background", &left};
  TImage one{"One", &left};
  TImage two{"Two", &left};
  TLabel label{"Label", &left};
  TPanel right{"Right", &window};
  Layout() {
    left.SetBounds(1, 1, 200, 66);
    background.SetBounds(0, 0, 201, 65);  // one column wider than its panel
    one.SetBounds(96, 40, 17, 18);
    two.SetBounds(114, 40, 17, 18);
    label.SetBounds(72, 24, 100, 14);
    right.SetBounds(201, 1, 98, 66);
  }
};

TEST(ControlAtPoint, FindsTheTopmostControlWhoseWholeRectangleHoldsThePoint) {
  Layout l;
  const std::vector<std::pair<TPoint, TControl*>> cases = {
      {{97, 41}, &l.one},              // the buttons lie over the background
      {{97 + 16, 41 + 17}, &l.one},    // the last pixel of the first button
      {{97 + 17, 41}, &l.background},  // the one-pixel gap between them
      {{97 + 18, 41}, &l.two},         // the first pixel of the second
      {{80, 30}, &l.label},
      {{10, 10}, &l.background},
      {{250, 30}, &l.right},  // a panel without children of its own
      {{0, 0}, &l.window},    // the window's own edge
      {{300, 10}, nullptr},   // right of the window
      {{-1, 10}, nullptr},
  };
  for (const auto& [point, expected] : cases) {
    TControl* found = ControlAtPoint(l.window, point);
    EXPECT_EQ(found, expected) << point.x << "," << point.y << " found "
                               << (found != nullptr ? found->Name() : "nothing");
  }
}

TEST(ControlAtPoint, HiddenControlsDoNotCountDisabledOnesDo) {
  Layout l;
  l.one.SetEnabled(false);
  EXPECT_EQ(ControlAtPoint(l.window, {97, 41}), &l.one);
  l.one.Hide();
  EXPECT_EQ(ControlAtPoint(l.window, {97, 41}), &l.background);
  // A hidden panel hides what it holds.
  l.left.Hide();
  EXPECT_EQ(ControlAtPoint(l.window, {97, 41}), &l.window);
}

// A peer that shows its control somewhere else than at its bounds, as a
// label whose size follows its text does.
class ShownElsewhere : public ControlPeer {
 public:
  explicit ShownElsewhere(TRect shown) : shown_(shown) {}
  void Sync() override {}
  std::optional<TRect> ShownRect() const override { return shown_; }

 private:
  TRect shown_;
};

TEST(ControlAtPoint, ALabelTakesThePointerWhereItsPeerShowsIt) {
  Layout l;
  // Described 100 px wide from x 72; its text takes 40 px from there.
  l.label.AttachPeer(std::make_unique<ShownElsewhere>(TRect{72, 24, 112, 38}));
  EXPECT_EQ(ControlAtPoint(l.window, {1 + 72 + 39, 30}), &l.label);
  EXPECT_EQ(ControlAtPoint(l.window, {1 + 72 + 40, 30}), &l.background);  // right of its text
  // A longer text reaches past the described width, and so does the label.
  l.label.AttachPeer(std::make_unique<ShownElsewhere>(TRect{72, 24, 190, 38}));
  EXPECT_EQ(ControlAtPoint(l.window, {1 + 189, 30}), &l.label);
}

// One step of a path: the control the pointer is over at an idle moment
// ("" for none), a button press ("press") or release ("release").
struct PathCase {
  const char* name;
  std::vector<std::string> path;
  std::vector<std::string> told;  // "leave X" / "enter X", in order
};

class Tracking : public ::testing::TestWithParam<PathCase> {};

TEST_P(Tracking, TellsLeaveBeforeEnterAndHonoursTheCapture) {
  Layout l;
  std::map<std::string, TControl*> controls = {
      {"One", &l.one}, {"Two", &l.two}, {"Label", &l.label}, {"Left", &l.left}, {"", nullptr}};
  PointerTracker tracker;
  std::vector<std::string> told;
  for (const std::string& step : GetParam().path) {
    if (step == "press") {
      tracker.Capture(tracker.Remembered());
    } else if (step == "release") {
      tracker.ReleaseCapture();
    } else {
      for (const TrackingStep& s : tracker.Found(controls.at(step)))
        told.push_back((s.kind == TrackingStep::Leave ? "leave " : "enter ") + s.control->Name());
    }
  }
  EXPECT_EQ(told, GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Tracking,
    ::testing::Values(PathCase{"image_to_image", {"One", "Two"}, {"enter One", "leave One", "enter Two"}},
                      PathCase{"image_to_panel", {"One", "Left"}, {"enter One", "leave One", "enter Left"}},
                      PathCase{"image_to_another_program", {"One", ""}, {"enter One", "leave One"}},
                      PathCase{"resting", {"One", "One", "One"}, {"enter One"}},
                      PathCase{"back_again", {"One", "", "One"}, {"enter One", "leave One", "enter One"}},
                      // Pressed on one image, dragged onto the other, released there: only
                      // the first one's leave; the second's leave comes when the pointer
                      // moves off it, without an enter before it.
                      PathCase{"capture_drag",
                               {"One", "press", "Two", "release", "Two", "Label"},
                               {"enter One", "leave One", "leave Two", "enter Label"}},
                      PathCase{"capture_and_back",
                               {"One", "press", "Two", "One", "release"},
                               {"enter One", "leave One", "enter One"}},
                      // A press outside the program captures nothing of ours.
                      PathCase{"press_elsewhere", {"", "press", "One", "release", ""}, {"enter One", "leave One"}}),
    [](const ::testing::TestParamInfo<PathCase>& test) { return std::string(test.param.name); });

TEST(Tracking, ForgetsControlsThatGo) {
  Layout l;
  PointerTracker tracker;
  tracker.Found(&l.one);
  tracker.Capture(&l.one);
  tracker.Forget([&](TControl* c) { return c == &l.one; });
  EXPECT_EQ(tracker.Remembered(), nullptr);
  EXPECT_EQ(tracker.Captured(), nullptr);
  // Nothing is told to a control that is gone.
  EXPECT_TRUE(tracker.Found(nullptr).empty());
}

}  // namespace
}  // namespace divozar
