/*
 * Gives each scenario its own temporary folder, builds the headless platform from `options` on
 * first use, runs the whole program until a scheduled quit, and reads or writes the registry file
 * that the program's registry access uses. The constructor fills `options.registry_file` and
 * `options.runtime_folder`, so a test that changes other options must do so before its first Os()
 * call. ResetPlatform and the destructor both drop the platform. Only the destructor also deletes
 * the folder. The registry helpers open the file anew on each call, so they see what the last run
 * left behind.
 */
#include "fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/program.h"
#include "bar/settings.h"
#include "platform/components/exceptions.h"
#include "platform/standins/registry.h"

namespace divozar {

BarScenario::BarScenario() {
  // mkdtemp rewrites the trailing XXXXXX in place, so it works on a writable copy of the path.
  const std::string temp = (std::filesystem::temp_directory_path() / "divozar-scenario-XXXXXX").string();
  std::string pattern = temp;
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a test folder");
  folder = pattern;
  const std::string runtime = folder + "/run";
  // Mode 0700 leaves the runtime folder to the test's own user.
  if (mkdir(runtime.c_str(), 0700) != 0) throw std::runtime_error("cannot make the runtime folder");
  options.registry_file = folder + "/user.reg";
  options.runtime_folder = runtime;
}

BarScenario::~BarScenario() {
  // The platform goes first, so nothing it holds still uses the folder when the folder is removed.
  platform_.reset();
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(folder, ignored);
}

headless::HeadlessPlatform& BarScenario::Os() {
  if (!platform_) platform_ = std::make_unique<headless::HeadlessPlatform>(options);
  return *platform_;
}

void BarScenario::ResetPlatform() { platform_.reset(); }

int BarScenario::RunProgram(const std::function<void(headless::HeadlessPlatform&)>& script, std::int64_t until_ms) {
  headless::HeadlessPlatform& os = Os();
  if (script) script(os);
  // The quit is queued after the script's own events. ProgramMain returns once the loop honours
  // it, so `until_ms` bounds the run in virtual time.
  os.At(until_ms, [&os] { os.Loop().RequestQuit(); });
  return ProgramMain(os);
}

TDivozar& BarScenario::Bar() {
  // A missing main form and a form of another type both end in the throw below.
  auto* bar = dynamic_cast<TDivozar*>(Os().MainForm());
  if (bar == nullptr) throw std::logic_error("no bar is running");
  return *bar;
}

void BarScenario::StoreDockingEdge(std::int32_t value) {
  TRegistry registry(options.registry_file);
  // Passing true creates the key when the file has none yet.
  if (!registry.OpenKey(kSettingsKey, true)) throw std::runtime_error("cannot open the settings key");
  registry.WriteInteger(kDockingEdgeValue, value);
  registry.CloseKey();
}

std::optional<std::int32_t> BarScenario::StoredDockingEdge() {
  TRegistry registry(options.registry_file);
  // Passing false means a missing key yields nothing instead of creating the key.
  if (!registry.OpenKey(kSettingsKey, false)) return std::nullopt;
  try {
    // A value that is missing or not a number throws ERegistryException, which is caught below and
    // becomes nothing.
    return registry.ReadInteger(kDockingEdgeValue);
  } catch (const ERegistryException&) {
    return std::nullopt;
  }
}

void BarScenario::WriteRegistryText(const std::string& text) {
  // Replaces the whole file. Binary mode writes the text byte for byte, line endings included.
  std::ofstream(options.registry_file, std::ios::binary) << text;
}

std::string BarScenario::RegistryText() const {
  std::ifstream file(options.registry_file, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace divozar
