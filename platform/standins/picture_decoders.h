#pragma once
// Decoders of the picture formats the forms hold. Every one of them returns an
// empty picture for bytes that are missing, cut short, too large or not a
// picture of its format, and says nothing about it.
#include <span>

#include "platform/system/picture.h"

namespace divozar {

// Larger pictures than this are refused rather than decoded.
constexpr int kMaxPictureSide = 4096;

// A baseline or progressive JPEG (JFIF), colour or grey.
TPicture DecodeJpeg(std::span<const unsigned char> bytes);
// A Windows bitmap (BMP).
TPicture DecodeBitmap(std::span<const unsigned char> bytes);
// A Windows icon (ICO); of several images, the one gdk-pixbuf finds best (the largest).
TPicture DecodeIcon(std::span<const unsigned char> bytes);

}  // namespace divozar
