/*
 * Keeps TRegistry's integer values as sections of one settings file, parsed and formatted by the
 * registry text functions. No state is cached: every call loads the file again, and every change
 * rewrites it whole through a temporary file and a rename. OpenKey must succeed first; it stores
 * the section path, prefixed with the root, in key_. ReadInteger and WriteInteger throw
 * ERegistryException without an open key or on any failure. A missing file reads as an empty
 * registry, while one that exists but cannot be read is never rewritten.
 */
#include "platform/standins/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/components/exceptions.h"
#include "platform/standins/registry_text.h"

namespace divozar {
namespace {

constexpr const char* kRoot = "HKEY_CURRENT_USER\\";
// A settings file beyond this size is not ours to read or rewrite.
constexpr std::size_t kMaxFileSize = 1024 * 1024;

// Missing counts as empty; Unreadable covers any open error but a missing file, a non-regular or
// oversized file, and read errors.
enum class FileState { Missing, Loaded, Unreadable };

struct LoadedFile {
  FileState state = FileState::Missing;
  RegistryText registry;
};

LoadedFile Load(const std::string& file) {
  // O_NONBLOCK keeps a pipe at this path from blocking the open; fstat then refuses it.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {errno == ENOENT ? FileState::Missing : FileState::Unreadable, {}};
  LoadedFile result{FileState::Unreadable, {}};
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= kMaxFileSize) {
    std::string text;
    char buffer[8192];
    bool failed = false;
    while (true) {
      ssize_t count = ::read(fd, buffer, sizeof buffer);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) failed = true;
      if (count <= 0) break;
      text.append(buffer, static_cast<std::size_t>(count));
      // The file may have grown since fstat, so the limit holds while reading too.
      if (text.size() > kMaxFileSize) {
        failed = true;
        break;
      }
    }
    if (!failed) result = {FileState::Loaded, ParseRegistryText(text)};
  }
  ::close(fd);
  return result;
}

// Creates the missing folders of `folder` with mode 0700.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  std::size_t slash = folder.find_last_of('/');
  // Parents first: for "a/b/c" this makes "a", then "a/b", then "a/b/c".
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t count = ::write(fd, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    // A write of zero bytes fails rather than looping.
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

// Replaces the file as a whole: a temporary file in the same folder, then a
// rename, so a reader sees the old or the new contents and never a mix.
bool Store(const std::string& file, const RegistryText& registry) {
  std::size_t slash = file.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
  if (!MakeFolders(folder)) return false;
  std::string temp = file + ".XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, FormatRegistryText(registry)) && ::fsync(fd) == 0;
  // Closed in every case; a failing close also fails the store.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::string SectionPath(const std::string& key) {
  std::size_t begin = key.find_first_not_of('\\');
  // For "\Software\X\" this gives "HKEY_CURRENT_USER\Software\X"; a key of only backslashes, or an
  // empty one, gives the root without its backslash.
  if (begin == std::string::npos) return std::string(kRoot, std::char_traits<char>::length(kRoot) - 1);
  std::size_t end = key.find_last_not_of('\\');
  return kRoot + key.substr(begin, end - begin + 1);
}

}  // namespace

TRegistry::TRegistry(std::string file) : file_(std::move(file)) {}

bool TRegistry::OpenKey(const std::string& key, bool can_create) {
  // Cleared first, so a failed OpenKey leaves no key open.
  key_.reset();
  const std::string path = SectionPath(key);
  LoadedFile loaded = Load(file_);
  if (loaded.state == FileState::Unreadable) return false;
  if (!loaded.registry.HasKey(path)) {
    if (!can_create) return false;
    loaded.registry.AddSection(path);
    // A created key is written at once, so it exists even if nothing is ever set.
    if (!Store(file_, loaded.registry)) return false;
  }
  key_ = path;
  return true;
}

std::int32_t TRegistry::ReadInteger(const std::string& name) {
  const std::string read_failure = "Fehler beim Lesen der Daten für '" + name + "'";
  if (!key_) throw ERegistryException(read_failure);
  LoadedFile loaded = Load(file_);
  const RegistrySection* section = loaded.registry.FindSection(*key_);
  const RegistryValue* value = section ? FindValue(*section, name) : nullptr;
  if (value == nullptr) throw ERegistryException(read_failure);
  std::optional<std::uint32_t> dword = DwordData(value->data);
  if (!dword) throw ERegistryException("Ungültiger Datentyp für '" + name + "'");
  // The 32 stored bits are taken as signed: 0xFFFFFFFF reads back as -1.
  return static_cast<std::int32_t>(*dword);
}

void TRegistry::WriteInteger(const std::string& name, std::int32_t value) {
  const std::string failure = "Fehler beim Setzen der Daten für '" + name + "'";
  if (!key_) throw ERegistryException(failure);
  LoadedFile loaded = Load(file_);
  // A file that exists but could not be read is left alone.
  if (loaded.state == FileState::Unreadable) throw ERegistryException(failure);
  SetValue(loaded.registry.AddSection(*key_), name, FormatDword(static_cast<std::uint32_t>(value)));
  if (!Store(file_, loaded.registry)) throw ERegistryException(failure);
}

// Only forgets the key; the file stays as it is.
void TRegistry::CloseKey() { key_.reset(); }

}  // namespace divozar
