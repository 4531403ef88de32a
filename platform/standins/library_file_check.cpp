#include "platform/standins/library_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <string_view>
#include <vector>

namespace divozar {

namespace {

// As the kernel counts links in one lookup.
constexpr int kMaxLinks = 40;

bool OwnedByUserOrRoot(const struct stat& info) { return info.st_uid == ::geteuid() || info.st_uid == 0; }

bool WritableByOthers(const struct stat& info) { return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// A folder whose entries only this user and root can replace. In a sticky
// folder others may add entries, but not rename or remove one of another's.
bool FolderClosed(const struct stat& info) {
  return S_ISDIR(info.st_mode) && OwnedByUserOrRoot(info) && (!WritableByOthers(info) || (info.st_mode & S_ISVTX));
}

bool FileClosed(const struct stat& info) {
  return S_ISREG(info.st_mode) && OwnedByUserOrRoot(info) && !WritableByOthers(info);
}

std::vector<std::string> Entries(std::string_view path) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) entries.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return entries;
}

std::string Join(const std::string& folder, const std::string& name) {
  std::string joined = folder;
  if (joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

std::string Parent(const std::string& folder) {
  const std::size_t slash = folder.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
}

std::optional<std::string> LinkTarget(const std::string& link, const struct stat& info) {
  std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
  const ssize_t length = ::readlink(link.c_str(), target.data(), target.size());
  // A target that grew since the lstat is not the link that was looked at.
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

}  // namespace

std::optional<std::string> ResolveThroughClosedFolders(const std::string& path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  struct stat info {};
  if (::lstat("/", &info) != 0 || !FolderClosed(info)) return std::nullopt;
  // `folder` is always a real path whose every folder passed the check, so
  // nobody else can change what its names lead to.
  std::string folder = "/";
  const std::vector<std::string> first = Entries(path);
  std::deque<std::string> rest(first.begin(), first.end());
  int links = 0;
  while (!rest.empty()) {
    const std::string name = std::move(rest.front());
    rest.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      folder = Parent(folder);
      continue;
    }
    const std::string next = Join(folder, name);
    if (::lstat(next.c_str(), &info) != 0) return std::nullopt;
    if (S_ISLNK(info.st_mode)) {
      // Another user's link, in a sticky folder say, could point anywhere.
      if (!OwnedByUserOrRoot(info) || ++links > kMaxLinks) return std::nullopt;
      const std::optional<std::string> target = LinkTarget(next, info);
      if (!target) return std::nullopt;
      if (target->front() == '/') folder.assign(1, '/');  // an absolute target starts again at the root
      const std::vector<std::string> more = Entries(*target);
      rest.insert(rest.begin(), more.begin(), more.end());
      continue;
    }
    if (S_ISDIR(info.st_mode)) {
      if (!FolderClosed(info)) return std::nullopt;
      folder = next;
      continue;
    }
    // Anything else ends the walk: it must be the last entry.
    return rest.empty() ? std::optional<std::string>(next) : std::nullopt;
  }
  return std::nullopt;  // the path leads to a folder
}

std::optional<CheckedLibrary> OpenCheckedLibrary(const std::string& path) {
  const std::optional<std::string> real = ResolveThroughClosedFolders(path);
  if (!real) return std::nullopt;
  const std::size_t slash = real->find_last_of('/');
  CheckedLibrary library;
  library.name = real->substr(slash + 1);
  // Only this user and root can change the entries on the real path, so it
  // still leads where the walk went; O_NOFOLLOW refuses a link put there
  // since, O_NONBLOCK keeps a pipe put there from holding up the start.
  library.folder = ::open(Parent(*real).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (library.folder < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(library.folder, &info) == 0 && FolderClosed(info)) {
    library.file =
        ::openat(library.folder, library.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (library.file >= 0 && ::fstat(library.file, &info) == 0 && FileClosed(info)) return library;
  }
  if (library.file >= 0) ::close(library.file);
  ::close(library.folder);
  return std::nullopt;
}

std::string LoadName(const CheckedLibrary& library) {
  return "/proc/self/fd/" + std::to_string(library.folder) + "/" + library.name;
}

}  // namespace divozar
