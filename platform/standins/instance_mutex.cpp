#include "platform/standins/instance_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace divozar {
namespace {

// A folder only this user can enter: a real folder (no link), the user's own,
// closed to group and others.
bool IsPrivateFolder(const std::string& folder, bool follow_links) {
  struct stat info {};
  int rc = follow_links ? ::stat(folder.c_str(), &info) : ::lstat(folder.c_str(), &info);
  return rc == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Makes the folders of `path` that are missing, closed to others as the
// user's cache folder should be.
bool MakeFolders(const std::string& path) {
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string part = path.substr(0, end);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A host name as one harmless part of a folder's name.
std::string FolderNamePart(const std::string& host_name) {
  std::string part = host_name.empty() ? "localhost" : host_name;
  for (char& c : part) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  }
  return part;
}

}  // namespace

TMutexResult CreateNamedMutex(const std::optional<std::string>& runtime_folder, const std::string& name) {
  if (!runtime_folder) return {};
  const std::string path = *runtime_folder + "/" + name;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return {};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {};
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool held_elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return {0, held_elsewhere};
  }
  if (fd == 0) {
    // 0 means "no handle"; move the lock to another descriptor (it belongs to
    // the open file, so the copy keeps it).
    int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
    ::close(fd);
    if (moved < 0) return {};
    fd = moved;
  }
  return {fd, false};
}

void CloseMutexHandle(int handle) {
  if (handle > 0) ::close(handle);
}

std::optional<std::string> UserRuntimeFolder(const char* xdg_runtime_dir, const std::string& user_cache_folder,
                                             const std::string& host_name) {
  if (xdg_runtime_dir != nullptr && xdg_runtime_dir[0] == '/' && IsPrivateFolder(xdg_runtime_dir, true)) {
    return std::string(xdg_runtime_dir);
  }
  if (user_cache_folder.empty() || user_cache_folder[0] != '/') return std::nullopt;
  std::string base = user_cache_folder;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (!MakeFolders(base)) return std::nullopt;
  const std::string folder = (base == "/" ? "" : base) + "/zantrel-divozar-" + FolderNamePart(host_name);
  if (::mkdir(folder.c_str(), 0700) == 0) {
    ::chmod(folder.c_str(), 0700);  // whatever the umask took away
  } else if (errno != EEXIST) {
    return std::nullopt;
  }
  if (!IsPrivateFolder(folder, false)) return std::nullopt;
  return folder;
}

}  // namespace divozar
