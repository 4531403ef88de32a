#pragma once
// An image control that also tells its owner when the pointer comes over it
// and when it leaves. The bar's image buttons are of this kind.
#include "platform/components/controls.h"

namespace divozar {

class TKestrovaImage : public TImage {
 public:
  using TImage::TImage;

  // Both empty when the control is made; the sender is the control itself.
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // The pointer tracking's notifications: neither is passed on to the parent.
  void CMMouseEnter() override;
  void CMMouseLeave() override;

 protected:
  virtual void DoMouseEnter();
  virtual void DoMouseLeave();
};

}  // namespace divozar
