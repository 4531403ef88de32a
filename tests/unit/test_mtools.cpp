/*
 * Checks the string helpers on edge cases: removing a set of bytes, adding a trailing backslash,
 * replacing every match, splitting text into a list and cutting a path down to its directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/mtools.h"

namespace divozar {
namespace {

using namespace std::string_literals;

struct RemoveCase {
  std::string text, chars, expected;
};

TEST(RemoveChars, RemovesEveryByteOfTheSet) {
  // The s-suffixed literals keep the embedded NUL byte, so the NUL and 0xff bytes are removed like
  // any other.
  const std::vector<RemoveCase> cases = {
      {"", "\r\n", ""},
      {"abc", "", "abc"},
      {"abcabc", "cba", ""},
      {"line1\r\nline2\nline3\r", "\r\n", "line1line2line3"},
      {"aAaA", "a", "AA"},
      {"a;b;c", ";;;", "abc"},
      {"x\0y\xffz"s, "\0\xff"s, "xyz"},
      {"keep", "xyz", "keep"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RemoveChars(c.text, c.chars), c.expected) << "text=" << c.text << " chars=" << c.chars;
  }
}

TEST(AddBackslash, AddsOneOnlyWhenMissing) {
  // Only a trailing backslash counts: a path ending in "/" still gets one, and an empty path stays
  // empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""}, {"C:\\bar\\", "C:\\bar\\"}, {"/opt/bar/", "/opt/bar/\\"}, {"\\", "\\"}, {"dir", "dir\\"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(AddBackslash(path), expected) << path;
}

struct ReplaceCase {
  std::string search, replacement, text, expected;
};

TEST(ReplaceAll, ReplacesFromTheLeftWithoutOverlapOrRescanning) {
  // Matches are taken left to right and the search resumes after each inserted replacement, so
  // "aaa" holds one "aa" and replacing "a" with "aa" just doubles the text; an empty search leaves
  // the text as it is.
  const std::vector<ReplaceCase> cases = {
      {"aa", "b", "aaa", "ba"},
      {"a", "aa", "aa", "aaaa"},
      {"end", "X", "the end", "the X"},
      {"longer", "X", "long", "long"},
      {"", "X", "text", "text"},
      {"a", "X", "", ""},
      {"ab", "", "abcabcab", "cc"},
      {"a", "X", "AAA", "AAA"},
      {"|", "\r\n", "|", "\r\n"},
      {"|", "\r\n", "||", "\r\n\r\n"},
      {"|", "\r\n", "a|b||c", "a\r\nb\r\n\r\nc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceAll(c.search, c.replacement, c.text), c.expected) << "search=" << c.search << " text=" << c.text;
  }
}

struct SplitCase {
  std::string text, delimiter;
  std::vector<std::string> pieces;
};

TEST(SplitText, PiecesAndCount) {
  // Delimiters match ASCII letters in either case but other bytes only exactly, and matches do not
  // overlap; one trailing delimiter adds no empty last piece, though ";" gives one and "a;b;;"
  // keeps one.
  const std::vector<SplitCase> cases = {
      {"", ";", {}},
      {"a;b", ";", {"a", "b"}},
      {"a;;b", ";", {"a", "", "b"}},
      {";a", ";", {"", "a"}},
      {"a;", ";", {"a"}},
      {";", ";", {""}},
      {"a;b;;", ";", {"a", "b", ""}},
      {" a ; b ", ";", {" a ", " b "}},
      {"oneXtwoxthree", "X", {"one", "two", "three"}},
      {"oneXtwoxthree", "x", {"one", "two", "three"}},
      {"xAbcyaBCz", "ABC", {"x", "y", "z"}},
      {"\xc4\xe4", "\xe4", {"\xc4"}},
      {"a;;;b", ";;", {"a", ";b"}},
      {"abc", ";;", {"abc"}},
      {"a;", ";;", {"a;"}},
      {"whole text", "", {"whole text"}},
      {"", "", {}},
  };
  for (const auto& c : cases) {
    TStringList list;
    // The stale entry must be gone afterwards, so SplitText replaces the list's contents rather
    // than adding to them.
    list.Add("stale entry");
    std::int32_t count = SplitText(c.text, c.delimiter, &list);
    EXPECT_EQ(list.Items(), c.pieces) << "text=" << c.text << " delimiter=" << c.delimiter;
    EXPECT_EQ(count, static_cast<std::int32_t>(c.pieces.size())) << "text=" << c.text;
  }
}

TEST(SplitText, WithoutAListReturnsMinusOne) { EXPECT_EQ(SplitText("a;b", ";", nullptr), -1); }

TEST(ExtractFilePath, KeepsTheTrailingSlash) {
  // Everything up to and including the last "/" is kept; without one the result is empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/opt/zantrel/divozar", "/opt/zantrel/"},
      {"/divozar", "/"},
      {"divozar", ""},
      {"/opt/dir/", "/opt/dir/"},
      {"", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(ExtractFilePath(path), expected) << path;
}

}  // namespace
}  // namespace divozar
