#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/desktop_helpers/engine_address.h"

namespace divozar {
namespace {

TEST(EscapeNonAsciiBytes, EscapesEachByteAbove127Once) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"http://svc.example/newdivozar/x?a=b c&d=%41#f", "http://svc.example/newdivozar/x?a=b c&d=%41#f"},
      // UTF-8 session values: their bytes, escaped once.
      {"/x?sbsid=M\xC3\xBCller&tan=T\xE2\x82\xAC", "/x?sbsid=M%C3%BCller&tan=T%E2%82%AC"},
      // Values that are escaped already stay as they are.
      {"/x?sbsid=M%C3%BCller", "/x?sbsid=M%C3%BCller"},
      // Bytes that are no UTF-8 go as the bytes they are; control bytes stay.
      {"\xFC\x80\xFF\x7F\x01"s, "%FC%80%FF\x7F\x01"s},
      {"a\0b\xE9"s, "a\0b%E9"s},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(EscapeNonAsciiBytes(address), expected) << address;
}

}  // namespace
}  // namespace divozar
