#include <gtest/gtest.h>

#include <string>

#include "platform/desktop_helpers/font_aliases.h"

namespace divozar {
namespace {

// A configuration of its own, as the system's files set it up.
class FontAliases : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = FcInitLoadConfigAndFonts();
    ASSERT_NE(config_, nullptr);
  }
  void TearDown() override {
    if (config_ != nullptr) FcConfigDestroy(config_);
  }
  FcConfig* config_ = nullptr;
};

TEST_F(FontAliases, EachFormFamilyResolvesToItsStandIn) {
  ASSERT_TRUE(AddFontAliases(config_));
  struct Case {
    const char* family;
    const char* expected;
  };
  // The stand-ins the setup script installs; a real Windows family, where
  // one is installed, is left to itself.
  const Case cases[] = {
      {"MS Sans Serif", "Liberation Sans"},
      {"Verdana", "DejaVu Sans"},
      {"Arial", "Liberation Sans"},
  };
  for (const Case& c : cases) {
    const std::string resolved = ResolvedFontFamily(c.family, config_);
    EXPECT_TRUE(resolved == c.expected || resolved == c.family) << c.family << " resolves to " << resolved;
  }
}

TEST_F(FontAliases, OtherFamiliesAreUntouched) {
  const std::string before = ResolvedFontFamily("monospace", config_);
  ASSERT_TRUE(AddFontAliases(config_));
  EXPECT_EQ(ResolvedFontFamily("monospace", config_), before);
  EXPECT_NE(ResolvedFontFamily("monospace", config_), "Liberation Sans");
}

}  // namespace
}  // namespace divozar
