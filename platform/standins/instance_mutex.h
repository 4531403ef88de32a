#pragma once
// A named mutex per user session: an advisory lock on a file of that name in
// the user's runtime folder, freed by the system when the process dies.
#include <optional>
#include <string>

namespace divozar {

struct TMutexResult {
  int handle = 0;               // 0 when the mutex could not be created
  bool already_exists = false;  // another process holds it
};

// Creates (and owns) the named mutex in `runtime_folder`; without a folder the
// creation fails (handle 0).
TMutexResult CreateNamedMutex(const std::optional<std::string>& runtime_folder, const std::string& name);
void CloseMutexHandle(int handle);

// The user's runtime folder: $XDG_RUNTIME_DIR when it is set and safe, else a
// folder of the bar's own in the user's cache folder, which nobody else can
// make first, named after the machine, so that bars sharing a home over the
// network keep to their own machine; mode 0700, created when missing with
// any missing folder above it. Nothing when no safe folder can be had
// (owned by someone else, open to others, not a folder).
std::optional<std::string> UserRuntimeFolder(const char* xdg_runtime_dir, const std::string& user_cache_folder,
                                             const std::string& host_name);

}  // namespace divozar
