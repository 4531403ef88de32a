#include "platform/standins/disk_libraries.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/standins/library_file_check.h"
#include "platform/standins/loaded_file_identity.h"

namespace divozar {

namespace {

void* Export(HMODULE module, const char* name) { return module == nullptr ? nullptr : ::dlsym(module, name); }

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

DiskLibraries::~DiskLibraries() {
  while (!loaded_.empty()) FreeLibrary(loaded_.back().first);
}

bool DiskLibraries::FileExists(const std::string& path) { return divozar::FileExists(path); }

HMODULE DiskLibraries::LoadLibrary(const std::string& path) {
  const std::optional<CheckedLibrary> checked = OpenCheckedLibrary(path);
  if (!checked) return nullptr;
  // Through the checked folder's descriptor, so that the linker finds the
  // file, and the libraries it needs beside it, in the very folder checked.
  HMODULE module = ::dlopen(LoadName(*checked).c_str(), RTLD_NOW | RTLD_LOCAL);
  // The name is looked up again, so the user or root could have put another
  // file there since the check: only the file checked is used.
  if (module != nullptr && !LoadedFromFile(module, checked->file)) {
    ::dlclose(module);
    module = nullptr;
  }
  ::close(checked->file);
  if (module == nullptr) {
    ::close(checked->folder);
    return nullptr;
  }
  // The linker also knows a loaded library by the name it came by, so the
  // folder's descriptor stays open while the library is loaded: a number
  // given out again would make the next load hand back this library.
  loaded_.emplace_back(module, checked->folder);
  return module;
}

TWindowProc DiskLibraries::GetWindowProcAddress(HMODULE module, const char* name) {
  using Entry = void (*)(unsigned long);
  void* address = Export(module, name);
  if (address == nullptr) return {};
  return reinterpret_cast<Entry>(address);
}

TVoidProc DiskLibraries::GetProcAddress(HMODULE module, const char* name) {
  using Entry = void (*)();
  void* address = Export(module, name);
  if (address == nullptr) return {};
  return reinterpret_cast<Entry>(address);
}

void DiskLibraries::FreeLibrary(HMODULE module) {
  if (module == nullptr) return;
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
    if (it->first != module) continue;
    ::dlclose(module);
    ::close(it->second);
    loaded_.erase(it);
    return;
  }
}

}  // namespace divozar
