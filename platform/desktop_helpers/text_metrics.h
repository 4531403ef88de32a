#pragma once
// Where a label's lines and underline fall, on whole pixels, from a font's
// unhinted metrics in pixels.
namespace divozar {

// The distance between two lines of a label: the font's ascent and descent
// together, rounded up to a whole pixel, as the system the bar was laid out
// on measures a line (two lines of Arial 19 px bold stand 22 px apart, lines
// of an 11 px font 13 px).
int LinePitch(double ascent, double descent);

// A one-colour underline on whole rows, so it is drawn crisp rather than
// smeared over two half-covered rows. `position` is the font's distance from
// the baseline up to the underline's top (negative: below), `thickness` its
// thickness.
struct UnderlineRows {
  int offset = 1;  // rows from the baseline down to the underline's top row
  int thickness = 1;
  bool operator==(const UnderlineRows&) const = default;
};
UnderlineRows UnderlineBelow(double position, double thickness);

}  // namespace divozar
