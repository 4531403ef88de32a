#include "platform/desktop_helpers/mnemonics.h"

#include <algorithm>

#include "platform/desktop_helpers/shown_text.h"

namespace divozar {

namespace {

// Length of the UTF-8 sequence that starts with `lead`; a stray byte counts
// as one character.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// The bytes of the character at `pos`: its lead and as many of the
// continuation bytes it announces as follow it. A broken sequence ends at the
// first byte that does not continue it, so that byte (an "&" above all) is
// read on its own.
std::size_t CharacterLength(const std::string& text, std::size_t pos) {
  const std::size_t announced = SequenceLength(static_cast<unsigned char>(text[pos]));
  std::size_t length = 1;
  while (length < announced && pos + length < text.size() &&
         (static_cast<unsigned char>(text[pos + length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

}  // namespace

MnemonicText ParseMnemonics(const std::string& caption) {
  MnemonicText result;
  std::size_t i = 0;
  while (i < caption.size()) {
    if (caption[i] != '&') {
      result.text.push_back(caption[i++]);
      continue;
    }
    ++i;  // the mark itself is never drawn
    if (i >= caption.size()) break;
    if (caption[i] == '&') {
      result.text.push_back('&');
      ++i;
      continue;
    }
    const std::size_t length = CharacterLength(caption, i);
    const std::size_t start = result.text.size();
    result.text.append(caption, i, length);
    result.underlined.emplace_back(start, start + length);
    i += length;
  }
  return result;
}

MnemonicText ShownLabelText(const std::string& caption, bool right_aligned) {
  return ParseMnemonics(right_aligned ? Utf8Tail(caption, kLabelShownBytes) : Utf8Head(caption, kLabelShownBytes));
}

}  // namespace divozar
