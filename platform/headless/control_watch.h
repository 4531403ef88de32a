#pragma once
// What a headless peer records of its control: shown or hidden, and a
// label's new caption. Only real changes are recorded.
#include <string>

#include "platform/components/controls.h"
#include "platform/headless/event_record.h"

namespace divozar::headless {

class ControlWatch {
 public:
  ControlWatch(TControl& control, EventRecord& record)
      : control_(control), record_(record), visible_(control.Visible()), caption_(CaptionOf(control)) {}

  void Sync() {
    if (control_.Visible() != visible_) {
      visible_ = control_.Visible();
      record_.Add("visible " + control_.Name() + (visible_ ? " 1" : " 0"));
    }
    const std::string caption = CaptionOf(control_);
    if (caption != caption_) {
      caption_ = caption;
      record_.Add("caption " + control_.Name() + " " + caption_);
    }
  }

 private:
  static std::string CaptionOf(const TControl& control) {
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) return label->Caption();
    if (const auto* button = dynamic_cast<const TSpeedButton*>(&control)) return button->Caption();
    return std::string();
  }

  TControl& control_;
  EventRecord& record_;
  bool visible_;
  std::string caption_;
};

}  // namespace divozar::headless
