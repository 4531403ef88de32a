#pragma once
// Label texts with "&" as the accelerator mark: a single "&" is not drawn and
// underlines the character after it; "&&" draws one "&".
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace divozar {

struct MnemonicText {
  std::string text;  // the characters to draw
  // Byte ranges [first, second) of `text` to underline, one UTF-8 character each.
  std::vector<std::pair<std::size_t, std::size_t>> underlined;
  bool operator==(const MnemonicText&) const = default;
};

MnemonicText ParseMnemonics(const std::string& caption);

}  // namespace divozar
