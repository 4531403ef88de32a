#pragma once
// Libraries as the test says they lie on disk. Nothing is really loaded:
// every load, call of an export and release is recorded, and a call into a
// library that was released already is recorded as such.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/event_record.h"
#include "platform/system/libraries.h"

namespace divozar::headless {

// What lies at one path.
struct LibraryFile {
  bool folder = false;   // a folder of that name, no file
  bool loadable = true;  // false: a file that is no library
  std::vector<std::string> exports = {"InstallHook", "UninstallHook"};
  // What the library's UninstallHook does besides being recorded: a test's
  // hand inside the bar's shut-down.
  std::function<void()> on_uninstall;
};

class RecordedLibraries : public Libraries {
 public:
  // `files` by full path.
  RecordedLibraries(std::map<std::string, LibraryFile> files, EventRecord& record);
  ~RecordedLibraries() override;

  bool FileExists(const std::string& path) override;
  HMODULE LoadLibrary(const std::string& path) override;
  TWindowProc GetWindowProcAddress(HMODULE module, const char* name) override;
  TVoidProc GetProcAddress(HMODULE module, const char* name) override;
  void FreeLibrary(HMODULE module) override;

  // Paths of the libraries loaded and not released yet.
  std::vector<std::string> Loaded() const;

 private:
  struct Module {
    std::string path;
    std::string name;  // the file name, for the record
    bool loaded = true;
  };
  std::shared_ptr<Module> Find(HMODULE module) const;
  bool Exports(const Module& module, const char* name) const;

  std::map<std::string, LibraryFile> files_;
  EventRecord& record_;
  std::map<std::uintptr_t, std::shared_ptr<Module>> modules_;
  std::uintptr_t next_handle_ = 0x7000;
};

}  // namespace divozar::headless
