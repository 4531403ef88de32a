// Texts from pages on their way to labels and message boxes: the cut to what
// a label or box can show, and the "&" marks of a label's caption. Neither
// may split a character.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/desktop_helpers/mnemonics.h"
#include "platform/desktop_helpers/shown_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using divozar::fuzz::CharacterStarts;
using divozar::fuzz::IsBoundary;
using divozar::fuzz::IsWellFormedUtf8;

void CheckCuts(const std::string& text, std::size_t max_bytes) {
  const auto starts = CharacterStarts(text);
  // A character is at most four bytes, so a cut gives up at most three.
  const std::size_t least = text.size() <= max_bytes ? text.size() : (max_bytes >= 3 ? max_bytes - 3 : 0);

  const std::string head = divozar::Utf8Head(text, max_bytes);
  FUZZ_CHECK(text.compare(0, head.size(), head) == 0);
  FUZZ_CHECK(head.size() <= max_bytes || head.size() == text.size());
  FUZZ_CHECK(head.size() >= least);
  FUZZ_CHECK(IsBoundary(starts, head.size()));

  const std::string tail = divozar::Utf8Tail(text, max_bytes);
  const std::size_t tail_start = text.size() - tail.size();
  FUZZ_CHECK(text.compare(tail_start, tail.size(), tail) == 0);
  FUZZ_CHECK(tail.size() <= max_bytes || tail.size() == text.size());
  FUZZ_CHECK(tail.size() >= least);
  FUZZ_CHECK(IsBoundary(starts, tail_start));
}

void CheckMnemonics(const std::string& caption) {
  const divozar::MnemonicText shown = divozar::ParseMnemonics(caption);
  const auto starts = CharacterStarts(shown.text);
  // Captions reach labels as well-formed UTF-8; only there is a character
  // the drawn text's own.
  const bool well_formed = IsWellFormedUtf8(caption);
  std::size_t previous_end = 0;
  for (const auto& [first, end] : shown.underlined) {
    // In order, inside the drawn text, and one whole character each.
    FUZZ_CHECK(first >= previous_end && first < end && end <= shown.text.size());
    if (well_formed) {
      FUZZ_CHECK(IsBoundary(starts, first));
      const auto next = std::upper_bound(starts.begin(), starts.end(), first);
      FUZZ_CHECK(next != starts.end() && *next == end);
    }
    previous_end = end;
  }
  // Marks written for the drawn text give that text and its underlines back.
  std::string marked;
  std::size_t range = 0;
  for (std::size_t i = 0; i < shown.text.size(); ++i) {
    if (range < shown.underlined.size() && shown.underlined[range].first == i) {
      marked += '&';
      ++range;
    }
    if (shown.text[i] == '&') marked += '&';
    marked += shown.text[i];
  }
  FUZZ_CHECK(divozar::ParseMnemonics(marked) == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::size_t max_bytes = input.ConsumeIntegralInRange<std::size_t>(0, 64);
  const std::string text = input.ConsumeRemainingBytesAsString();

  CheckCuts(text, max_bytes);
  CheckCuts(text, divozar::kLabelShownBytes);
  CheckMnemonics(text);
  CheckMnemonics(divozar::Utf8Head(text, max_bytes));
  return 0;
}
