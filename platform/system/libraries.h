#pragma once
// The platform's loader of libraries, as the bar calls it.
#include <functional>
#include <string>

namespace divozar {

using HMODULE = void*;  // nullptr when loading failed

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

}  // namespace divozar
