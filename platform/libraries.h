#pragma once
// Loading libraries by path and finding their exports.
#include <functional>
#include <string>

namespace divozar {

using HMODULE = void*;  // nullptr when loading failed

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

// Exports as the bar calls them: one taking a window id, one taking nothing.
using TWindowProc = std::function<void(unsigned long window)>;
using TVoidProc = std::function<void()>;

// The platform's loader of libraries that lie beside the program.
class Libraries {
 public:
  virtual ~Libraries() = default;
  virtual bool FileExists(const std::string& path) = 0;
  // Loads a library from its full path, never through a search path;
  // nullptr when it cannot or may not be loaded.
  virtual HMODULE LoadLibrary(const std::string& path) = 0;
  // An export of a loaded library by name, called with the signature the
  // caller knows it to have; empty when the library exports no such name.
  virtual TWindowProc GetWindowProcAddress(HMODULE module, const char* name) = 0;
  virtual TVoidProc GetProcAddress(HMODULE module, const char* name) = 0;
  virtual void FreeLibrary(HMODULE module) = 0;
};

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
