#include "platform/desktop_helpers/shown_text.h"

namespace divozar {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence its lead byte announces; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

// Whether the character that begins at `pos` runs past `end`.
bool CutAt(const std::string& text, std::size_t pos, std::size_t end) {
  return pos + SequenceLength(static_cast<unsigned char>(text[pos])) > end;
}

}  // namespace

std::string Utf8Head(const std::string& text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t end = max_bytes;
  // Step back over the continuation bytes of a character the cut splits.
  std::size_t start = end;
  while (start > 0 && end - start < 3 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
  if (start < end && !IsContinuation(static_cast<unsigned char>(text[start])) && CutAt(text, start, end)) end = start;
  return text.substr(0, end);
}

std::string Utf8Tail(const std::string& text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t start = text.size() - max_bytes;
  // Skip the continuation bytes of a character whose lead the cut left out.
  std::size_t skipped = 0;
  while (start < text.size() && skipped < 3 && IsContinuation(static_cast<unsigned char>(text[start]))) {
    ++start;
    ++skipped;
  }
  return text.substr(start);
}

}  // namespace divozar
