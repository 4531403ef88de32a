#pragma once
// A decoded picture: 8-bit RGB rows, top row first, no padding.
#include <cstddef>
#include <vector>

namespace divozar {

struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> RGB;  // Width * Height * 3 bytes

  // True when there is nothing to draw (no picture, or one that failed to decode).
  bool Empty() const { return Width <= 0 || Height <= 0 || RGB.size() < static_cast<std::size_t>(Width) * Height * 3; }
};

}  // namespace divozar
