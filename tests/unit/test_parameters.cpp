/*
 * Checks AppendParametersTo, which adds sbsid, tan and barversion to an address in that order.
 * Each is added only when its name appears nowhere in the address so far. The result also reports
 * whether anything was added. The version comes from a callback that is asked only when barversion
 * goes in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar/parameters.h"
#include "settings/build_config.h"

namespace divozar {
namespace {

struct AppendCase {
  const char* name;
  std::string address;
  std::string sessionid;
  std::string tan;
  std::string version;
  std::string expected;
  bool appended;
};

// The first separator is "?" when the address has none and "&" otherwise, so an address ending in
// "?" gets "?&", and one with only a fragment gets the "?" after it. Names are found as
// case-sensitive substrings of the whole address, so "tan" inside a word, the host or a
// just-appended session id counts as present.
TEST(AppendParametersTo, AppendsMissingNamesInOrder) {
  const std::string base = "http://svc.example";
  const std::string version = DIVOZAR_BAR_VERSION_SETTING;
  const std::vector<AppendCase> cases = {
      {"first banner request", base + "/newdivozar/getbanner.php", "", "", version,
       base + "/newdivozar/getbanner.php?sbsid=&tan=&barversion=" + version, true},
      {"own query makes the first separator &", base + "/newdivozar/bar_rechts.php?mode=random", "S1", "T1", version,
       base + "/newdivozar/bar_rechts.php?mode=random&sbsid=S1&tan=T1&barversion=" + version, true},
      {"tan inside a word counts as present", base + "/newdivozar/instant.php", "S", "T", version,
       base + "/newdivozar/instant.php?sbsid=S&barversion=" + version, true},
      {"tan inside the appended session id", base + "/x", "xtany", "T", version,
       base + "/x?sbsid=xtany&barversion=" + version, true},
      {"name in the host", "http://tanne.example/newdivozar/x", "S", "T", version,
       "http://tanne.example/newdivozar/x?sbsid=S&barversion=" + version, true},
      {"other letter case does not count", base + "/x?SBSID=1&TAN=2", "S", "T", version,
       base + "/x?SBSID=1&TAN=2&sbsid=S&tan=T&barversion=" + version, true},
      {"address ending in ?", base + "/x?", "S", "T", "v", base + "/x?&sbsid=S&tan=T&barversion=v", true},
      {"fragment without ?", base + "/x#top", "S", "T", "v", base + "/x#top?sbsid=S&tan=T&barversion=v", true},
      {"? only in the fragment", base + "/x#a?b", "S", "T", "v", base + "/x#a?b&sbsid=S&tan=T&barversion=v", true},
      {"only tan missing", base + "/x?sbsid=1&barversion=2", "S", "T", "v", base + "/x?sbsid=1&barversion=2&tan=T",
       true},
      {"values go in unescaped", base + "/x", "a b&c=d", "#7", "", base + "/x?sbsid=a b&c=d&tan=#7&barversion=", true},
      // UTF-8 values go in as their bytes: the address is escaped once, where
      // it is handed to the web engine.
      {"UTF-8 values go in as their bytes", base + "/x", "M\xC3\xBCller", "T\xE2\x82\xAC", "v",
       base + "/x?sbsid=M\xC3\xBCller&tan=T\xE2\x82\xAC&barversion=v", true},
      {"all present", base + "/x?sbsid=1&tan=2&barversion=3", "S", "T", "v", base + "/x?sbsid=1&tan=2&barversion=3",
       false},
      {"names anywhere, no query", "http://h/sbsid/tan/barversion", "S", "T", "v", "http://h/sbsid/tan/barversion",
       false},
      {"empty address", "", "", "", "v", "?sbsid=&tan=&barversion=v", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    // The callback counts its calls, so the test can check when the version was read.
    const TAppendResult result = AppendParametersTo(c.address, c.sessionid, c.tan, [&] {
      ++asked;
      return c.version;
    });
    EXPECT_EQ(result.address, c.expected);
    EXPECT_EQ(result.appended, c.appended);
    // The version is read exactly when "barversion" is appended.
    const bool version_appended =
        c.expected.find("barversion=") != std::string::npos && c.address.find("barversion") == std::string::npos;
    // The count must be one when barversion was newly appended, and zero when the address already
    // held the name.
    EXPECT_EQ(asked, version_appended ? 1 : 0);
  }
}

}  // namespace
}  // namespace divozar
