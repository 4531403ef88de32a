#pragma once
// Libraries on disk, through the dynamic linker, and the path tools that go
// with them.
#include <string>

#include "platform/system/libraries.h"

namespace divozar {

HMODULE LoadLibraryFromPath(const std::string& path);
void* GetProcAddress(HMODULE module, const char* name);
void FreeLibrary(HMODULE module);

// True for an existing file, false for a folder or nothing.
bool FileExists(const std::string& path);
// The folder of a path, its trailing "/" included.
std::string ExtractFilePath(const std::string& path);

// True when `path` names a regular file that nobody but the user and root can
// change: the file, the folder it is named in and the folder it really lies in
// (after links) are each owned by the user or root and carry no group or
// other write bit. Code from anywhere else could be anyone's.
bool WritableOnlyByOwner(const std::string& path);

// Libraries on disk, through the dynamic linker. A library is loaded only by
// an absolute path and only when WritableOnlyByOwner holds for it; anything
// else counts as a library that cannot be loaded.
class DiskLibraries : public Libraries {
 public:
  bool FileExists(const std::string& path) override;
  HMODULE LoadLibrary(const std::string& path) override;
  TWindowProc GetWindowProcAddress(HMODULE module, const char* name) override;
  TVoidProc GetProcAddress(HMODULE module, const char* name) override;
  void FreeLibrary(HMODULE module) override;
};

}  // namespace divozar
