/*
 * Records each message box, then blocks in a nested loop until that box closes, either through
 * CloseTopBox or through a virtual-time timer scheduled when AutoClose has set a delay.
 */
#include "platform/headless/modal_boxes.h"

#include <stdexcept>

namespace divozar::headless {

void ModalBoxes::ShowModalBox(THandle owner, const std::string& caption, const std::string& text, TMsgDlgType type) {
  const std::size_t index = boxes_.size();
  boxes_.push_back({caption, text, type, true, owner});
  record_.Add("box " + caption + ": " + text);
  // The delay is read when the box opens, so a later AutoClose call leaves this box's timer
  // unchanged.
  if (auto_close_ms_) loop_.At(loop_.Now() + *auto_close_ms_, [this, index] { Close(index); });
  // Indexes, not references: boxes opened meanwhile may move the list.
  loop_.RunUntil([this, index] { return !boxes_[index].open; });
}

void ModalBoxes::CloseTopBox() {
  for (std::size_t index = boxes_.size(); index-- > 0;) {
    if (boxes_[index].open) {
      Close(index);
      return;
    }
  }
  throw std::logic_error("no message box is open");
}

void ModalBoxes::Close(std::size_t index) {
  // A second close is ignored, so a timer that fires after a manual close adds no second line.
  if (!boxes_[index].open) return;
  boxes_[index].open = false;
  record_.Add("closebox " + boxes_[index].caption);
}

}  // namespace divozar::headless
