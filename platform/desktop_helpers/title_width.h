#pragma once
// How wide a window must be for the window manager to show its caption whole.
namespace divozar {

// The narrowest client width at which openbox's default theme shows a caption
// `caption_width` pixels wide (in its title font) without cutting it.
int ClientWidthForCaption(int caption_width);

// The window manager's title font: "sans" bold at 8 points, set at 96 dots
// per inch in whole pixels.
inline constexpr int kTitleFontPixels = 11;

}  // namespace divozar
