/*
 * Checks StarterFromRequestHeaders, which names the document that started a request from its
 * Referer and Origin headers. It takes the Referer when that is present and non-empty, otherwise
 * the Origin. Nobody is named for the opaque origin "null", for missing or empty headers, or when
 * the request repeats earlier headers, as a reload does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/desktop_helpers/navigation_starter_headers.h"

namespace divozar {
namespace {

using Kind = TNavigationStarter::TKind;

TEST(StarterFromRequestHeaders, NamesTheStartingDocumentOrNobody) {
  const std::optional<std::string> none;
  const struct {
    const char* name;
    std::optional<std::string> referer, origin;
    bool repeats;
    Kind kind;
    std::string address;
  } cases[] = {
      {"link or script", "http://svc.example/newdivozar/a.php", none, false, Kind::Document,
       "http://svc.example/newdivozar/a.php"},
      {"form post", "http://other.example/", "http://other.example", false, Kind::Document, "http://other.example/"},
      {"post under no-referrer names its origin", none, "http://other.example", false, Kind::Document,
       "http://other.example"},
      {"opaque origin", none, "null", false, Kind::Unknown, ""},
      {"no-referrer get", none, none, false, Kind::Unknown, ""},
      {"empty headers", "", "", false, Kind::Unknown, ""},
      {"reload repeats the old headers", "http://svc.example/", none, true, Kind::Unknown, ""},
  };
  // The form-post case shows that the Referer wins over the Origin when both are given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TNavigationStarter starter = StarterFromRequestHeaders(c.referer, c.origin, c.repeats);
    EXPECT_EQ(starter.kind, c.kind);
    EXPECT_EQ(starter.address, c.address);
  }
}

}  // namespace
}  // namespace divozar
