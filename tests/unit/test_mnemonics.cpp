#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop_helpers/mnemonics.h"
#include "platform/desktop_helpers/shown_text.h"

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
      {"1&amp", {"1amp", {{1, 2}}}},                  // an entity cut by the record's ";"
      {"&\xC3\xA4rger", {"\xC3\xA4rger", {{0, 2}}}},  // a two-byte character is underlined whole
      {"x&\xE2\x82\xAC", {"x\xE2\x82\xAC", {{1, 4}}}},
      {"&\xE2\x82", {"\xE2\x82", {{0, 2}}}},  // a cut sequence ends with the text
      // A broken sequence ends before the first byte that does not continue
      // it: a mark after it still works, and "&&" still draws one "&".
      {"&\xE2&&x", {"\xE2&x", {{0, 1}}}},
      {"&\xC3"
       "a&b",
       {"\xC3"
        "ab",
        {{0, 1}, {2, 3}}}},
      {"&\xF0\x9F&\xE2\x82\xAC", {"\xF0\x9F\xE2\x82\xAC", {{0, 2}, {2, 5}}}},
      {"& x", {" x", {{0, 1}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMnemonics(c.caption), c.expected) << c.caption;
}

TEST(ShownLabelText, LongCaptionsAreCutToTheEndThatShows) {
  const std::string head = "Guthaben: &1";
  const std::string tail = "&&Ende";
  const std::string filler(2 * kLabelShownBytes, 'x');
  const std::string caption = head + filler + tail;

  const MnemonicText left = ShownLabelText(caption, false);
  EXPECT_LE(left.text.size(), kLabelShownBytes);
  EXPECT_EQ(left.text.substr(0, 11), "Guthaben: 1");
  EXPECT_EQ(left.underlined, (std::vector<std::pair<std::size_t, std::size_t>>{{10, 11}}));
  EXPECT_EQ(left.text.find("Ende"), std::string::npos);

  const MnemonicText right = ShownLabelText(caption, true);
  EXPECT_LE(right.text.size(), kLabelShownBytes);
  EXPECT_EQ(right.text.substr(right.text.size() - 5), "&Ende");
  EXPECT_EQ(right.text.find("Guthaben"), std::string::npos);

  // A short caption is shown whole, whichever way it is aligned.
  EXPECT_EQ(ShownLabelText("Version: &2", true), ParseMnemonics("Version: &2"));
  EXPECT_EQ(ShownLabelText("bitte einloggen", false).text, "bitte einloggen");
}

}  // namespace
}  // namespace divozar
