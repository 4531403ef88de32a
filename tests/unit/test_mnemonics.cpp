#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mnemonics.h"

namespace divozar {
namespace {

TEST(ParseMnemonics, MarksUnderlineTheNextCharacter) {
  struct Case {
    std::string caption;
    MnemonicText expected;
  };
  const std::vector<Case> cases = {
      {"", {"", {}}},
      {"Guthaben:", {"Guthaben:", {}}},
      {"&Datei", {"Datei", {{0, 1}}}},
      {"a&&b", {"a&b", {}}},
      {"&&&a", {"&a", {{1, 2}}}},
      {"a&b&c", {"abc", {{1, 2}, {2, 3}}}},
      {"Ende&", {"Ende", {}}},
      {"&", {"", {}}},
      {"&&", {"&", {}}},
      {"1&amp", {"1amp", {{1, 2}}}},              // an entity cut by the record's ";"
      {"&\xC3\xA4rger", {"\xC3\xA4rger", {{0, 2}}}},  // a two-byte character is underlined whole
      {"x&\xE2\x82\xAC", {"x\xE2\x82\xAC", {{1, 4}}}},
      {"&\xE2\x82", {"\xE2\x82", {{0, 2}}}},     // a cut sequence ends with the text
      // A broken sequence ends before the first byte that does not continue
      // it: a mark after it still works, and "&&" still draws one "&".
      {"&\xE2&&x", {"\xE2&x", {{0, 1}}}},
      {"&\xC3" "a&b", {"\xC3" "ab", {{0, 1}, {2, 3}}}},
      {"&\xF0\x9F&\xE2\x82\xAC", {"\xF0\x9F\xE2\x82\xAC", {{0, 2}, {2, 5}}}},
      {"& x", {" x", {{0, 1}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMnemonics(c.caption), c.expected) << c.caption;
}

}  // namespace
}  // namespace divozar
