#include "platform/standins/disk_libraries.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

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
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

namespace {

bool ClosedToOthers(const struct stat& info) {
  const uid_t user = ::geteuid();
  return (info.st_uid == user || info.st_uid == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool FolderClosedToOthers(const std::string& folder) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ClosedToOthers(info);
}

// The path with every link resolved; empty when it cannot be resolved.
std::string Resolved(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

bool WritableOnlyByOwner(const std::string& path) {
  const std::string real = Resolved(path);
  struct stat info {};
  if (real.empty() || ::stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !ClosedToOthers(info)) return false;
  const std::string named_folder = ExtractFilePath(path);
  return FolderClosedToOthers(named_folder.empty() ? "." : named_folder) && FolderClosedToOthers(ExtractFilePath(real));
}

bool DiskLibraries::FileExists(const std::string& path) { return divozar::FileExists(path); }

HMODULE DiskLibraries::LoadLibrary(const std::string& path) {
  if (path.empty() || path.front() != '/' || !WritableOnlyByOwner(path)) return nullptr;
  // The resolved path, so that the file loaded is the one just checked.
  const std::string real = Resolved(path);
  return real.empty() ? nullptr : LoadLibraryFromPath(real);
}

TWindowProc DiskLibraries::GetWindowProcAddress(HMODULE module, const char* name) {
  using Entry = void (*)(unsigned long);
  void* address = divozar::GetProcAddress(module, name);
  if (address == nullptr) return {};
  return reinterpret_cast<Entry>(address);
}

TVoidProc DiskLibraries::GetProcAddress(HMODULE module, const char* name) {
  using Entry = void (*)();
  void* address = divozar::GetProcAddress(module, name);
  if (address == nullptr) return {};
  return reinterpret_cast<Entry>(address);
}

void DiskLibraries::FreeLibrary(HMODULE module) { divozar::FreeLibrary(module); }

}  // namespace divozar
