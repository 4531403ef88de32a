#pragma once
// The scenario fixture: the whole program on the headless platform, with a
// registry file and a runtime folder of its own in a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "bar/divozar.h"
#include "control_of.h"
#include "platform/headless/headless_platform.h"

namespace divozar {

// Rectangles in failure messages.
inline void PrintTo(const TRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

class BarScenario : public ::testing::Test {
 protected:
  BarScenario();
  ~BarScenario() override;

  // The platform, made from `options` at its first use: change the options
  // (monitors, shell) before that.
  headless::HeadlessPlatform& Os();
  // Drops the platform (clock, log, shell, pages) so that the next Os() makes
  // a fresh one from `options`; the folder with the registry file stays, as
  // the user's files outlive a program run. For a table of whole runs.
  void ResetPlatform();

  // Runs `script` (to set up pages and schedule the test's events), then the
  // program until the quit requested at `until_ms`; returns its exit code.
  int RunProgram(const std::function<void(headless::HeadlessPlatform&)>& script, std::int64_t until_ms);

  // The bar while the program runs (inside scheduled events); throws when no
  // bar exists.
  TDivozar& Bar();

  // The docking edge as the user's registry holds it, through the program's
  // own registry access; nothing when it cannot be read as a number.
  void StoreDockingEdge(std::int32_t value);
  std::optional<std::int32_t> StoredDockingEdge();
  // The registry file's text, raw.
  void WriteRegistryText(const std::string& text);
  std::string RegistryText() const;

  std::string folder;  // removed with everything in it after the test
  headless::HeadlessPlatform::Options options;

 private:
  std::unique_ptr<headless::HeadlessPlatform> platform_;
};

}  // namespace divozar
