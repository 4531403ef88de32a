/*
 * Checks two parsers of process texts by table. OwnResidentBytes takes a line of numbers and a
 * page size, and gives the second number less the third, in bytes. It gives nothing when the text
 * is short, not numeric, inconsistent or too large. ChildIds reads blank-separated ids and keeps
 * only those before the first one that is not a positive number in range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_helpers/process_figures.h"

namespace divozar {
namespace {

TEST(ProcessFigures, OwnResidentBytesOfStatmTexts) {
  struct Case {
    const char* name;
    std::string statm;
    std::uint64_t page_size;
    std::optional<std::uint64_t> expected;
  };
  // Traced: 40567 resident less 34027 shared is 6540 pages, times 4096 bytes. 18446744073709551615
  // pages times 4096 overflows 64 bits and so gives nothing, as does a page size of 0.
  const std::vector<Case> cases = {
      {"a web process", "18376864 40567 34027 1 0 1793744 0\n", 4096, std::uint64_t{6540} * 4096},
      {"nothing of its own", "10 7 7 1 0 3 0\n", 4096, 0},
      {"past the limit", "600000 300000 10000 1 0 290000 0\n", 4096, std::uint64_t{290000} * 4096},
      {"larger pages", "10 9 1 1 0 3 0\n", 65536, std::uint64_t{8} * 65536},
      {"empty text (process gone)", "", 4096, std::nullopt},
      {"two numbers only", "10 9\n", 4096, std::nullopt},
      {"a word among them", "10 x 1 1 0 3 0\n", 4096, std::nullopt},
      {"negative", "10 -9 1 1 0 3 0\n", 4096, std::nullopt},
      {"more shared than resident", "10 5 6 1 0 3 0\n", 4096, std::nullopt},
      {"a number past 64 bits", "1 99999999999999999999 1 1 0 3 0\n", 4096, std::nullopt},
      {"bytes past 64 bits", "1 18446744073709551615 0 1 0 3 0\n", 4096, std::nullopt},
      {"no page size", "10 9 1 1 0 3 0\n", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OwnResidentBytes(c.statm, c.page_size), c.expected) << c.name;
  }
}

TEST(ProcessFigures, ChildIdsOfChildrenTexts) {
  struct Case {
    const char* name;
    std::string children;
    std::vector<int> expected;
  };
  // 4294967296 is one past the 32-bit range, so reading stops before it and keeps only 5.
  const std::vector<Case> cases = {
      {"two children", "2270 2286 ", {2270, 2286}},
      {"none", "", {}},
      {"one with a line end", "17\n", {17}},
      {"stops at a word", "5 x 6", {5}},
      {"stops at zero", "5 0 6", {5}},
      {"stops past the largest id", "5 4294967296 6", {5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChildIds(c.children), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace divozar
