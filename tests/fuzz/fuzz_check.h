#pragma once
// What the fuzz targets share: a check that holds in every build type (the
// targets build with NDEBUG, so assert() would vanish), and a UTF-8 reading
// that the text cutters are held to.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace divozar::fuzz {

// Ends the run as a crash, which libFuzzer records with the input.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)

// Byte offsets where the characters of `text` begin, plus its end. A lead byte
// begins a character of the length it announces when that many bytes follow
// and all of them are continuation bytes; any other byte is a character of
// its own.
inline std::vector<std::size_t> CharacterStarts(const std::string& text) {
  auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
  std::vector<std::size_t> starts;
  std::size_t i = 0;
  while (i < text.size()) {
    starts.push_back(i);
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF)
      length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
      length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
      length = 4;
    if (i + length > text.size()) length = 1;
    for (std::size_t k = 1; k < length; ++k) {
      if (!continuation(static_cast<unsigned char>(text[i + k]))) {
        length = 1;
        break;
      }
    }
    i += length;
  }
  starts.push_back(text.size());
  return starts;
}

// Whether `offset` falls between two characters of `text` (or at an end).
inline bool IsBoundary(const std::vector<std::size_t>& starts, std::size_t offset) {
  return std::binary_search(starts.begin(), starts.end(), offset);
}

// Whether every character of `text` is ASCII or a whole multi-byte sequence,
// as text converted from the pages' wide characters always is.
inline bool IsWellFormedUtf8(const std::string& text) {
  const auto starts = CharacterStarts(text);
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    if (starts[i + 1] - starts[i] == 1 && static_cast<unsigned char>(text[starts[i]]) >= 0x80) return false;
  }
  return true;
}

}  // namespace divozar::fuzz
