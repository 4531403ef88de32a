/*
 * Simulates libraries from a map of paths to LibraryFile entries. A load succeeds only for an
 * entry that is a loadable file, and it gets a fresh handle mapped to a shared Module. Export
 * lookups return closures that hold that Module, so a release only flips its loaded flag. A call
 * through an export fetched earlier is still recorded, marked as after release. Find refuses
 * released modules, so no exports can be fetched after a release.
 */
#include "platform/headless/recorded_libraries.h"

#include <algorithm>

namespace divozar::headless {

namespace {

// "/opt/bar/hook.so" gives "hook.so". A path without a slash is returned whole, since npos + 1
// wraps to 0.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

RecordedLibraries::RecordedLibraries(std::map<std::string, LibraryFile> files, EventRecord& record)
    : files_(std::move(files)), record_(record) {}

RecordedLibraries::~RecordedLibraries() = default;

bool RecordedLibraries::FileExists(const std::string& path) {
  auto found = files_.find(path);
  // A folder entry counts as no file.
  return found != files_.end() && !found->second.folder;
}

HMODULE RecordedLibraries::LoadLibrary(const std::string& path) {
  auto found = files_.find(path);
  const bool loads = found != files_.end() && !found->second.folder && found->second.loadable;
  record_.Add("library load " + path + (loads ? "" : " failed"));
  if (!loads) return nullptr;
  // Handles count up from 0x7000 and are never reused. Loading the same path twice gives two
  // separate modules, and each needs its own release.
  const std::uintptr_t handle = next_handle_++;
  modules_[handle] = std::make_shared<Module>(Module{path, FileName(path)});
  return reinterpret_cast<HMODULE>(handle);
}

std::shared_ptr<RecordedLibraries::Module> RecordedLibraries::Find(HMODULE module) const {
  auto found = modules_.find(reinterpret_cast<std::uintptr_t>(module));
  return found == modules_.end() || !found->second->loaded ? nullptr : found->second;
}

bool RecordedLibraries::Exports(const Module& module, const char* name) const {
  // at cannot throw here, since a module is only ever created for a path found in files_.
  const std::vector<std::string>& exports = files_.at(module.path).exports;
  return std::find(exports.begin(), exports.end(), name) != exports.end();
}

TWindowProc RecordedLibraries::GetWindowProcAddress(HMODULE module, const char* name) {
  std::shared_ptr<Module> found = Find(module);
  if (!found || !Exports(*found, name)) return {};
  // The closure keeps this, so it must not be called after the RecordedLibraries is destroyed.
  return [this, found, export_name = std::string(name)](unsigned long window) {
    record_.Add("library call " + found->name + " " + export_name + " " + std::to_string(window) +
                (found->loaded ? "" : " after release"));
  };
}

TVoidProc RecordedLibraries::GetProcAddress(HMODULE module, const char* name) {
  std::shared_ptr<Module> found = Find(module);
  if (!found || !Exports(*found, name)) return {};
  return [this, found, export_name = std::string(name)] {
    record_.Add("library call " + found->name + " " + export_name + (found->loaded ? "" : " after release"));
    const std::function<void()>& on_uninstall = files_.at(found->path).on_uninstall;
    // Only the UninstallHook export runs the test's callback, and it does so even after the
    // library is released.
    if (export_name == "UninstallHook" && on_uninstall) on_uninstall();
  };
}

void RecordedLibraries::FreeLibrary(HMODULE module) {
  std::shared_ptr<Module> found = Find(module);
  if (!found) {
    record_.Add("library release of no loaded library");
    return;
  }
  // The module stays in modules_, so Loaded leaves it out while exports fetched earlier can still
  // record its name.
  found->loaded = false;
  record_.Add("library release " + found->name);
}

std::vector<std::string> RecordedLibraries::Loaded() const {
  std::vector<std::string> paths;
  for (const auto& [handle, module] : modules_) {
    if (module->loaded) paths.push_back(module->path);
  }
  return paths;
}

}  // namespace divozar::headless
