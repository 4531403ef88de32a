/*
 * Turns the pointer-tracking notifications into OnMouseEnter and OnMouseLeave calls through
 * virtual Do methods; a handler that is not set is skipped.
 */
#include "ui/kestrova_image.h"

namespace divozar {

void TKestrovaImage::CMMouseEnter() { DoMouseEnter(); }

void TKestrovaImage::CMMouseLeave() { DoMouseLeave(); }

void TKestrovaImage::DoMouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TKestrovaImage::DoMouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

}  // namespace divozar
