/*
 * Wraps dlopen, dlsym, dlclose and stat: a load binds every symbol at once and keeps them local,
 * and a null module is ignored by lookup and free.
 */
#include "platform/libraries.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace divozar {

HMODULE LoadLibraryFromPath(const std::string& path) { return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* GetProcAddress(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return ::dlsym(module, name);
}

void FreeLibrary(HMODULE module) {
  if (module != nullptr) ::dlclose(module);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ExtractFilePath(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  // For "/usr/lib/a.so" this gives "/usr/lib/"; a name without "/" gives an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace divozar
