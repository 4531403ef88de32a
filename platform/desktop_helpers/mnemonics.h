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

// What a label draws of its caption, marks removed: only the part that can
// show is laid out, the start of the text, or its end for a right-aligned
// label. A screen reader is given the same text.
MnemonicText ShownLabelText(const std::string& caption, bool right_aligned);

}  // namespace divozar
