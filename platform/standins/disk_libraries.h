#pragma once
// Libraries on disk, through the dynamic linker.
#include <string>
#include <utility>
#include <vector>

#include "platform/system/libraries.h"

namespace divozar {

// True for an existing file, false for a folder or nothing.
bool FileExists(const std::string& path);

// Libraries on disk, through the dynamic linker. A library is loaded only by
// an absolute path that OpenCheckedLibrary accepts, and then by its name in
// the folder descriptor that it checked; anything else counts as a library
// that cannot be loaded.
class DiskLibraries : public Libraries {
 public:
  DiskLibraries() = default;
  ~DiskLibraries() override;
  DiskLibraries(const DiskLibraries&) = delete;
  DiskLibraries& operator=(const DiskLibraries&) = delete;

  bool FileExists(const std::string& path) override;
  HMODULE LoadLibrary(const std::string& path) override;
  TWindowProc GetWindowProcAddress(HMODULE module, const char* name) override;
  TVoidProc GetProcAddress(HMODULE module, const char* name) override;
  void FreeLibrary(HMODULE module) override;

 private:
  // Each loaded library with the folder descriptor it was loaded through.
  std::vector<std::pair<HMODULE, int>> loaded_;
};

}  // namespace divozar
