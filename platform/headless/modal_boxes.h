#pragma once
// Message boxes that stay open, each in its own nested loop, until the test
// closes them or they close themselves after a set virtual time.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/headless/event_record.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/virtual_loop.h"
#include "platform/system/message_boxes.h"

namespace divozar::headless {

class ModalBoxes : public MessageBoxes {
 public:
  ModalBoxes(VirtualLoop& loop, EventRecord& record) : loop_(loop), record_(record) {}

  void ShowModalBox(THandle owner, const std::string& caption, const std::string& text, TMsgDlgType type) override;

  const std::vector<Box>& Shown() const { return boxes_; }
  // Throws std::logic_error when no box is open.
  void CloseTopBox();
  void AutoClose(std::optional<std::int64_t> after_ms) { auto_close_ms_ = after_ms; }

 private:
  void Close(std::size_t index);
  VirtualLoop& loop_;
  EventRecord& record_;
  std::vector<Box> boxes_;
  std::optional<std::int64_t> auto_close_ms_;
};

}  // namespace divozar::headless
