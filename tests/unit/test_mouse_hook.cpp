#include <gtest/gtest.h>

#include <vector>

#include "bar/mouse_hook.h"

namespace divozar {
namespace {

using B = TMouseButton;
using A = TMouseAction;
using K = TWindowKind;
using R = THookResult;

TEST(MouseHookProc, DiscardsOnlyRightPressesAndReleasesInPanes) {
  struct Row {
    B button;
    A action;
    K target;
    R result;
  };
  const std::vector<Row> table = {
      // A right click in a pane reaches neither the page nor its menu.
      {B::Right, A::Press, K::PaneDocument, R::Discard},
      {B::Right, A::Release, K::PaneDocument, R::Discard},
      // A right double click's second press comes as the double-click event.
      {B::Right, A::DoubleClick, K::PaneDocument, R::PassOn},
      // The bar's own panels, labels and image buttons.
      {B::Right, A::Press, K::Other, R::PassOn},
      {B::Right, A::Release, K::Other, R::PassOn},
      {B::Right, A::DoubleClick, K::Other, R::PassOn},
      // Every other button, in panes too.
      {B::Left, A::Press, K::PaneDocument, R::PassOn},
      {B::Left, A::Release, K::PaneDocument, R::PassOn},
      {B::Left, A::DoubleClick, K::PaneDocument, R::PassOn},
      {B::Middle, A::Press, K::PaneDocument, R::PassOn},
      {B::Middle, A::Release, K::PaneDocument, R::PassOn},
      {B::Other, A::Press, K::PaneDocument, R::PassOn},
      {B::Other, A::Release, K::PaneDocument, R::PassOn},
      {B::Left, A::Press, K::Other, R::PassOn},
  };
  for (const Row& row : table) {
    EXPECT_EQ(MouseHookProc({row.button, row.action, row.target}), row.result)
        << "button " << static_cast<int>(row.button) << ", action " << static_cast<int>(row.action) << ", target "
        << static_cast<int>(row.target);
  }
}

}  // namespace
}  // namespace divozar
