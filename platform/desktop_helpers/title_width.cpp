#include "platform/desktop_helpers/title_width.h"

namespace divozar {

namespace {

// The title bar of openbox's default theme: the window's icon, the caption
// and three buttons (minimise, maximise and close, whatever the window
// offers), each item with padding before it and at the right end.
constexpr int kPadding = 4;
constexpr int kButton = 12;
constexpr int kButtons = 3;
constexpr int kIcon = kButton + 2;
// Room the caption keeps free around its text before the window manager
// cuts it (measured).
constexpr int kCaptionRoom = 12;

}  // namespace

int ClientWidthForCaption(int caption_width) {
  // The caption is centred on the whole title bar, so the wider end, the
  // buttons, counts on both sides.
  constexpr int kButtonsEnd = kPadding + kButtons * (kButton + kPadding);
  constexpr int kIconEnd = kPadding + kIcon + kPadding;
  constexpr int kWiderEnd = kButtonsEnd > kIconEnd ? kButtonsEnd : kIconEnd;
  return caption_width + 2 * kWiderEnd + kCaptionRoom;
}

}  // namespace divozar
