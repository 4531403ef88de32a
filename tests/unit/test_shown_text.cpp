#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop_helpers/shown_text.h"

namespace divozar {
namespace {

// "ab", then the euro sign (three bytes), then "c".
const std::string kEuro =
    "ab\xE2\x82\xAC"
    "c";
// A four-byte character between two letters.
const std::string kFour = "a\xF0\x9F\x98\x80z";

struct Case {
  std::string text;
  std::size_t max_bytes;
  std::string expected;
};

TEST(ShownText, HeadEndsOnACharacterBoundary) {
  const std::vector<Case> cases = {
      {"", 4, ""},
      {"abc", 3, "abc"},
      {"abcd", 3, "abc"},
      {kEuro, 6, kEuro},
      {kEuro, 5, "ab\xE2\x82\xAC"},
      {kEuro, 4, "ab"},
      {kEuro, 3, "ab"},
      {kEuro, 2, "ab"},
      {kFour, 4, "a"},
      {kFour, 5, "a\xF0\x9F\x98\x80"},
      {kFour, 1, "a"},
      {"\xF0\x9F\x98\x80", 2, ""},
      {"a\x80\x80\x80\x80"
       "b",
       3, "a\x80\x80"},  // stray bytes count one each
      {"abc\xE2", 3, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Head(c.text, c.max_bytes), c.expected) << c.text << " " << c.max_bytes;
}

TEST(ShownText, TailStartsOnACharacterBoundary) {
  const std::vector<Case> cases = {
      {"", 4, ""},
      {"abcd", 3, "bcd"},
      {kEuro, 6, kEuro},
      {kEuro, 4,
       "\xE2\x82\xAC"
       "c"},
      {kEuro, 3, "c"},
      {kEuro, 2, "c"},
      {kFour, 5, "\xF0\x9F\x98\x80z"},
      {kFour, 4, "z"},
      {"a\x80\x80\x80\x80"
       "b",
       5,
       "\x80"
       "b"},  // at most three bytes are skipped
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Tail(c.text, c.max_bytes), c.expected) << c.text << " " << c.max_bytes;
}

}  // namespace
}  // namespace divozar
