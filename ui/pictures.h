#pragma once
// The pictures of the bar window and the information dialog, held in the
// program itself.
#include <span>

#include "platform/system/picture.h"

namespace divozar {

enum class PictureResource {
  Background,   // the left panel's background (JPEG)
  Logo,         // the operator's logo
  CloseButton,  // the image buttons' tiles
  ContactButton,
  HomeButton,
  InfoButton,
  FaqButton,
  ToggleButton,
  Icon,            // the program's icon, 32 x 32
  InfoBackground,  // the information dialog's background
};

// The picture's file as it is stored; empty when it is missing.
std::span<const unsigned char> PictureBytes(PictureResource id);

// The picture decoded; an empty TPicture when it is missing or fails to decode.
TPicture LoadPicture(PictureResource id);

}  // namespace divozar
