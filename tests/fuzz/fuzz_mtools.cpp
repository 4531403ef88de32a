// The string tools that split and replace, on texts from the service: the
// reply record is split at ";" and a pop-up's "|" become line breaks.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "tools/mtools.h"

namespace {

std::string Folded(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void CheckSplit(const std::string& text, const std::string& delimiter) {
  divozar::TStringList list;
  list.Add("left over");
  const std::int32_t count = divozar::SplitText(text, delimiter, &list);
  FUZZ_CHECK(count == list.Count());
  FUZZ_CHECK(divozar::SplitText(text, delimiter, nullptr) == -1);
  if (delimiter.empty()) {
    FUZZ_CHECK(count == (text.empty() ? 0 : 1));
    return;
  }
  // The pieces joined by the delimiter give the text again, up to letter case
  // at the delimiters and a last delimiter whose empty rest is not a piece.
  std::string joined;
  for (std::int32_t i = 0; i < count; ++i) {
    if (i > 0) joined += delimiter;
    joined += list[static_cast<std::size_t>(i)];
    FUZZ_CHECK(Folded(list[static_cast<std::size_t>(i)]).find(Folded(delimiter)) == std::string::npos);
  }
  const std::string folded_text = Folded(text);
  FUZZ_CHECK(folded_text.compare(0, joined.size(), Folded(joined)) == 0);
  const std::string rest = folded_text.substr(std::min(joined.size(), folded_text.size()));
  FUZZ_CHECK(rest.empty() || rest == Folded(delimiter));
}

void CheckReplace(const std::string& search, const std::string& replacement, const std::string& text) {
  const std::string result = divozar::ReplaceAll(search, replacement, text);
  if (search.empty()) {
    FUZZ_CHECK(result == text);
    return;
  }
  FUZZ_CHECK(divozar::ReplaceAll(search, search, text) == text);
  // Occurrences, left to right and not overlapping, set the length.
  std::size_t occurrences = 0;
  for (std::size_t pos = text.find(search); pos != std::string::npos; pos = text.find(search, pos + search.size()))
    ++occurrences;
  FUZZ_CHECK(result.size() + occurrences * search.size() == text.size() + occurrences * replacement.size());
  // Through a byte the text does not hold, and back again.
  bool used[256] = {};
  for (char c : text + search) used[static_cast<unsigned char>(c)] = true;
  for (int marker = 0; marker < 256; ++marker) {
    if (used[marker]) continue;
    const std::string mark(1, static_cast<char>(marker));
    FUZZ_CHECK(divozar::ReplaceAll(mark, search, divozar::ReplaceAll(search, mark, text)) == text);
    break;
  }
}

void CheckRemove(const std::string& text, const std::string& chars) {
  const std::string result = divozar::RemoveChars(text, chars);
  if (chars.empty()) {
    FUZZ_CHECK(result == text);
    return;
  }
  FUZZ_CHECK(result.find_first_of(chars) == std::string::npos);
  std::size_t kept = 0;
  for (char c : text) kept += chars.find(c) == std::string::npos ? 1 : 0;
  FUZZ_CHECK(result.size() == kept);
  FUZZ_CHECK(divozar::RemoveChars(result, chars) == result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string delimiter = input.ConsumeRandomLengthString(8);
  const std::string replacement = input.ConsumeRandomLengthString(8);
  const std::string text = input.ConsumeRemainingBytesAsString();

  CheckSplit(text, delimiter);
  CheckSplit(text, ";");
  CheckReplace(delimiter, replacement, text);
  CheckReplace("|", "\r\n", text);
  CheckRemove(text, delimiter);
  CheckRemove(text, "\r\n");

  const std::string path = divozar::AddBackslash(text);
  FUZZ_CHECK(text.empty() ? path.empty() : path.back() == '\\');
  FUZZ_CHECK(divozar::AddBackslash(path) == path);
  return 0;
}
