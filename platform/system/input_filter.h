#pragma once
// A look at the mouse buttons of all the program's windows before any of
// them sees the event, so the bar can keep some events from their target.
#include <functional>

namespace divozar {

enum class TMouseButton { Left, Middle, Right, Other };

// A triple click's third press is an ordinary press here, as it was for the
// system the bar first ran on.
enum class TMouseAction { Press, Release, DoubleClick };

// What kind of window an event is aimed at. A pane's document is the page
// area of a browser pane, or of a window that a pane hosts for a page.
enum class TWindowKind { PaneDocument, Other };

struct TMouseHookEvent {
  TMouseButton button = TMouseButton::Left;
  TMouseAction action = TMouseAction::Press;
  TWindowKind target = TWindowKind::Other;
};

enum class THookResult { PassOn, Discard };

using TMouseHookProc = std::function<THookResult(const TMouseHookEvent& event)>;

// An installed filter; 0 stands for none.
using HHOOK = unsigned long;

class InputFilter {
 public:
  virtual ~InputFilter() = default;
  // Puts `proc` before every mouse button event of the program's windows.
  // Returns 0 when no filter can be installed; events then pass unfiltered.
  virtual HHOOK SetMouseHook(TMouseHookProc proc) = 0;
  // Takes the filter away again; events pass unfiltered from then on.
  virtual void UnhookMouseHook(HHOOK hook) = 0;
};

}  // namespace divozar
