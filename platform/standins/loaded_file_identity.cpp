#include "platform/standins/loaded_file_identity.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

namespace divozar {

namespace {

struct MappedFile {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned long long inode = 0;
};

// The file that the mapping holding `address` comes from, as /proc/self/maps
// names it; nothing for an address no file backs.
bool FileMappedAt(std::uintptr_t address, MappedFile& found) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::uintmax_t start = 0;
    std::uintmax_t end = 0;
    MappedFile file;
    if (std::sscanf(line.c_str(), "%" SCNxMAX "-%" SCNxMAX " %*s %*s %x:%x %llu", &start, &end, &file.major,
                    &file.minor, &file.inode) != 5) {
      continue;
    }
    if (address < start || address >= end) continue;
    found = file;
    return file.inode != 0;
  }
  return false;
}

}  // namespace

bool LoadedFromFile(void* module, int file) {
  link_map* map = nullptr;
  if (module == nullptr || ::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_ld == nullptr) {
    return false;
  }
  struct stat checked {};
  if (::fstat(file, &checked) != 0) return false;
  // The dynamic section lies in a segment mapped from the library's file.
  MappedFile mapped;
  if (!FileMappedAt(reinterpret_cast<std::uintptr_t>(map->l_ld), mapped)) return false;
  return mapped.major == ::major(checked.st_dev) && mapped.minor == ::minor(checked.st_dev) &&
         mapped.inode == static_cast<unsigned long long>(checked.st_ino);
}

}  // namespace divozar
