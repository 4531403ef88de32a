#pragma once
// The mouse filter of the headless platform: tests send button events aimed
// at a control and see whether the installed filter lets them through.
#include <string>

#include "platform/components/controls.h"
#include "platform/headless/event_record.h"
#include "platform/system/input_filter.h"

namespace divozar::headless {

class RecordedInput : public InputFilter {
 public:
  // `available` false: no filter can be installed, as on a system that has none.
  RecordedInput(EventRecord& record, bool available) : record_(record), available_(available) {}

  HHOOK SetMouseHook(TMouseHookProc proc) override;
  void UnhookMouseHook(HHOOK hook) override;

  // A button event aimed at `target`: a browser pane counts as a pane's
  // document, any other control as another window. Records
  // "mouse <control> <button> <action> passed|discarded"; true when passed.
  bool Send(const TControl& target, TMouseButton button, TMouseAction action);
  bool Installed() const { return installed_ != 0; }

 private:
  EventRecord& record_;
  bool available_;
  TMouseHookProc proc_;
  HHOOK installed_ = 0;
  HHOOK next_ = 1;
};

}  // namespace divozar::headless
