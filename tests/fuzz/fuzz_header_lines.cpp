// Extra request headers that a page's navigation hands to a pane: nothing in
// them may start a header line of its own or carry a name that is no token.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/desktop_helpers/header_lines.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool IsToken(const std::string& name) {
  static const std::string kSeparators = "!#$%&'*+-.^_`|~";
  if (name.empty()) return false;
  for (char c : name) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum && kSeparators.find(c) == std::string::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string headers(reinterpret_cast<const char*>(data), size);
  const auto lines = divozar::ParseHeaderLines(headers);

  std::string written;
  for (const auto& [name, value] : lines) {
    FUZZ_CHECK(IsToken(name));
    FUZZ_CHECK(value.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(value.empty() || (value.front() != ' ' && value.front() != '\t'));
    FUZZ_CHECK(value.empty() || (value.back() != ' ' && value.back() != '\t'));
    FUZZ_CHECK(headers.find(name + ":") != std::string::npos);
    written += name + ": " + value + "\r\n";
  }
  // What was kept reads back the same once written out as header lines.
  FUZZ_CHECK(divozar::ParseHeaderLines(written) == lines);
  return 0;
}
