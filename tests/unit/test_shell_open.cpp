#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/standins/openable_address.h"
#include "platform/system/shell.h"

namespace divozar {
namespace {

TEST(IsOpenableAddress, OnlyWebMailAndFtpSchemes) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"http://example.org/", true},
      {"https://example.org/a?b=c", true},
      {"ftp://files.example.org/x", true},
      {"mailto:info@example.org", true},
      {"HTTP://EXAMPLE.ORG", true},
      {"hTtPs://x", true},
      {"MailTo:a@b", true},
      {"http:x", true},
      {"http:", false},
      {"http", false},
      {"", false},
      {" http://example.org", false},
      {"\thttp://example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,x", false},
      {"/usr/bin/xterm", false},
      {"relative/page.html", false},
      {"example.org", false},
      {"-http://x", false},
      {"x-custom://run", false},
      {"https+x://y", false},
      {"http ://x", false},
      {"smb://server/share", false},
      {"about:blank", false},
      {":http://x", false},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(IsOpenableAddress(address), expected) << address;
}

}  // namespace
}  // namespace divozar
