#include "platform/desktop/web_process_memory_watch.h"

#include <fcntl.h>
#include <unistd.h>

// This libc's header lacks the C++ guards.
extern "C" {
#include <sys/pidfd.h>
}

#include <cerrno>
#include <csignal>
#include <set>
#include <string>

#include "platform/desktop_helpers/process_figures.h"

namespace divozar::desktop {

namespace {

// The engine's web processes are named so (the kernel keeps 15 characters).
constexpr std::string_view kWebProcessName = "WebKitWebProces";
// Far more than the engine starts; bounds the walk should the tree be odd.
constexpr std::size_t kMostProcesses = 64;

// A small /proc file read whole (they are produced in one read), or nothing.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char buffer[1024];
  ssize_t length;
  do {
    length = read(fd, buffer, sizeof buffer);
  } while (length < 0 && errno == EINTR);
  close(fd);
  if (length < 0) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(length));
}

// The bar's descendants: the engine starts its processes from the main
// thread, and in its sandbox a web process is a grandchild.
std::vector<int> Descendants() {
  std::vector<int> found;
  std::vector<int> parents{getpid()};
  std::set<int> seen{getpid()};
  while (!parents.empty() && found.size() < kMostProcesses) {
    const int parent = parents.back();
    parents.pop_back();
    const auto children =
        ReadSmallFile("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    if (!children) continue;
    for (int child : ChildIds(*children)) {
      if (!seen.insert(child).second) continue;
      found.push_back(child);
      parents.push_back(child);
    }
  }
  return found;
}

// Ends the process when it is a web process past the limit. The process is
// held by a pidfd first, so the signal cannot reach a later owner of its id.
void EndWhenPastLimit(int pid) {
  const int pidfd = static_cast<int>(pidfd_open(pid, 0));
  if (pidfd < 0) return;
  const std::string folder = "/proc/" + std::to_string(pid);
  const auto name = ReadSmallFile(folder + "/comm");
  if (name && std::string_view(*name).substr(0, name->find('\n')) == kWebProcessName) {
    const auto statm = ReadSmallFile(folder + "/statm");
    const auto own = statm ? OwnResidentBytes(*statm, static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE))) : std::nullopt;
    if (own && *own > WebProcessMemoryWatch::kLimitBytes) pidfd_send_signal(pidfd, SIGKILL, nullptr, 0);
  }
  close(pidfd);
}

}  // namespace

namespace {

// The watch rides on the loop's other wakes (the bar's one-second tick among
// them) and wakes the loop itself only when nothing else has for a while: a
// wake of its own every second would cost more than the look.
struct LookSource {
  GSource base;
  gint64 last_us;
};

constexpr gint64 kLookPeriodUs = 900 * G_TIME_SPAN_MILLISECOND;  // a tick's wake is a moment early at times
constexpr gint64 kLongestGapUs = 5 * G_TIME_SPAN_SECOND;

gboolean PrepareLook(GSource* source, gint* timeout_ms) {
  auto* look = reinterpret_cast<LookSource*>(source);
  const gint64 since = g_source_get_time(source) - look->last_us;
  if (since >= kLongestGapUs) {
    *timeout_ms = 0;
    return TRUE;
  }
  *timeout_ms = static_cast<gint>((kLongestGapUs - since + 999) / 1000);
  return FALSE;
}

gboolean CheckLook(GSource* source) {
  auto* look = reinterpret_cast<LookSource*>(source);
  return g_source_get_time(source) - look->last_us >= kLookPeriodUs;
}

gboolean DispatchLook(GSource* source, GSourceFunc callback, gpointer data) {
  reinterpret_cast<LookSource*>(source)->last_us = g_source_get_time(source);
  return callback(data);
}

GSourceFuncs kLookFuncs = {PrepareLook, CheckLook, DispatchLook, nullptr, nullptr, nullptr};

gboolean Look(gpointer) {
  for (int pid : Descendants()) EndWhenPastLimit(pid);
  return G_SOURCE_CONTINUE;
}

}  // namespace

WebProcessMemoryWatch::WebProcessMemoryWatch() : source_(g_source_new(&kLookFuncs, sizeof(LookSource))) {
  reinterpret_cast<LookSource*>(source_)->last_us = g_get_monotonic_time();
  g_source_set_callback(source_, Look, nullptr, nullptr);
  g_source_attach(source_, nullptr);
}

WebProcessMemoryWatch::~WebProcessMemoryWatch() {
  g_source_destroy(source_);
  g_source_unref(source_);
}

}  // namespace divozar::desktop
