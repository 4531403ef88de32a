#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/desktop_helpers/header_lines.h"

namespace divozar {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

TEST(ParseHeaderLines, WellFormedLinesOnly) {
  const std::vector<std::pair<std::string, Headers>> cases = {
      {"", {}},
      {"\r\n", {}},
      {"Referer: http://example.org/\r\n", {{"Referer", "http://example.org/"}}},
      {"A: 1\r\nB:2", {{"A", "1"}, {"B", "2"}}},
      {"\n\nA: 1\n", {{"A", "1"}}},
      {"X-Ok:  padded \t\r\n", {{"X-Ok", "padded"}}},
      {"A: b: c", {{"A", "b: c"}}},
      {"Empty:", {{"Empty", ""}}},
      {"NoColon\r\n: nameless\r\nBad Name: y\r\n(x): z\r\nGood: 1", {{"Good", "1"}}},
      // A line break inside a value ends the line: no header is smuggled in
      // as part of another.
      {"A: 1\rInjected: 2", {{"A", "1"}, {"Injected", "2"}}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseHeaderLines(text), expected) << text;
}

}  // namespace
}  // namespace divozar
