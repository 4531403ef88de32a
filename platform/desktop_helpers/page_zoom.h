#pragma once
// The browser engine scales every page by the font resolution over 96 dots
// per inch, so a desktop that sets only a font density (Xft.dpi 192 without a
// window scale) would show the panes' pages twice as large as the bar around
// them. The panes keep the bar's scale instead: their zoom level undoes the
// engine's factor. A window scale is the toolkit's and is left to it.
namespace divozar {

// The zoom level for a screen resolution in dots per inch; 1 when the
// resolution is unknown (zero, negative, infinite or not a number).
double PaneZoomLevel(double resolution);

}  // namespace divozar
