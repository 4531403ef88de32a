#pragma once
// Which mouse events the bar keeps from their window: a right click in a
// pane opens no context menu of the browser and reaches no page. Pure.
#include "platform/system/input_filter.h"

namespace divozar {

// Discards right-button presses and releases aimed at a pane's document and
// passes on everything else: other buttons, other windows, and the
// double-click event that stands for a right double click's second press.
THookResult MouseHookProc(const TMouseHookEvent& event);

}  // namespace divozar
