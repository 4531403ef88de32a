#pragma once
// The picture files of ui/pictures, compiled into the program at build time.
#include <span>
#include <string_view>

namespace divozar {

// The bytes of the picture file of that name; empty when there is none.
std::span<const unsigned char> EmbeddedPictureFile(std::string_view name);

}  // namespace divozar
