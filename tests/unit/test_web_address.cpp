#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/web_address.h"

namespace divozar {
namespace {

struct WrittenCase {
  const char* written;
  std::optional<std::string> canonical;
};

TEST(CanonicalWebAddress, WritesAnAddressAsTheEngineDoes) {
  const std::vector<WrittenCase> cases = {
      {"http://service.example", "http://service.example"},
      {"HTTP://SERVICE.Example", "http://service.example"},
      {"http://service.example/", "http://service.example"},
      {"http://service.example//", "http://service.example"},
      {"http://service.example:80", "http://service.example"},
      {"http://service.example:0080/", "http://service.example"},
      {"http://service.example:", "http://service.example"},
      {"https://service.example:443", "https://service.example"},
      {"https://service.example:80", "https://service.example:80"},
      {"http://service.example:443", "http://service.example:443"},
      {"http://LOCALHOST:019501", "http://localhost:19501"},
      {"http://127.0.0.1:8765", "http://127.0.0.1:8765"},
      {"Https://Service.Example/Base/Path/", "https://service.example/Base/Path"},  // the path keeps its case
      {"http://User:Word@Service.Example:80/", "http://User:Word@service.example"},
      {"http://[::1]:8765/", "http://[::1]:8765"},
      {"http://[FE80::1]", "http://[fe80::1]"},
      // Refused: not http or https, no host, a query, a fragment, a blank, a bad port.
      {"ftp://service.example", std::nullopt},
      {"service.example", std::nullopt},
      {"http:/service.example", std::nullopt},
      {"http://", std::nullopt},
      {"http:///path", std::nullopt},
      {"http://user@", std::nullopt},
      {"http://:8765", std::nullopt},
      {"http://[::1", std::nullopt},
      {"http://service.example?x=1", std::nullopt},
      {"http://service.example/#top", std::nullopt},
      {"http://service example", std::nullopt},
      {"http://service.example:65536", std::nullopt},
      {"http://service.example:8o", std::nullopt},
      {"http://service.example:80:81", std::nullopt},
      {"", std::nullopt},
  };
  for (const WrittenCase& c : cases) EXPECT_EQ(CanonicalWebAddress(c.written), c.canonical) << c.written;
}

}  // namespace
}  // namespace divozar
