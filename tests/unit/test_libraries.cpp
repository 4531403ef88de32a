/*
 * Checks how hook libraries are found and loaded from disk. FileExists follows links and counts
 * only regular files. LoadLibrary loads a path only when the file and every folder on its way,
 * links included, are the user's own and open to no one else's writing except through a sticky
 * folder, as the layout cases show. OpenCheckedLibrary does these checks and keeps descriptors for
 * the file and its folder. LoadName points the loader at the name inside that folder, and
 * LoadedFromFile tells whether the loaded module is the checked file. The built test libraries
 * write each call into the file named by DIVOZAR_HOOK_LOG.
 */
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/standins/disk_libraries.h"
#include "platform/standins/library_file_check.h"
#include "platform/standins/loaded_file_identity.h"
#include "scratch_folder.h"

namespace divozar {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// Links count by what they point at, so a link to a folder or to nothing is false, as is an empty
// path.
TEST(FileExists, OnlyRegularFilesCount) {
  ScratchFolder folder;
  ScratchFolder::WriteFile(folder / "file.dll", "x");
  fs::create_directory(folder / "KeyboardHook.dll");
  fs::create_symlink(folder / "file.dll", folder / "link-to-file");
  fs::create_symlink(folder / "KeyboardHook.dll", folder / "link-to-folder");
  fs::create_symlink(folder / "missing", folder / "dangling");
  const std::vector<std::pair<std::string, bool>> cases = {
      {folder / "file.dll", true},
      {folder / "KeyboardHook.dll", false},
      {folder / "link-to-file", true},
      {folder / "link-to-folder", false},
      {folder / "dangling", false},
      {folder / "missing", false},
      {"", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(FileExists(path), expected) << path;
}

// The test hook libraries the build makes.
std::string BuiltLibrary(const std::string& name) { return std::string(DIVOZAR_HOOK_LIBRARY_DIR) + "/" + name; }

// A copy of a built library, mode 0755, at `path`.
void CopyLibrary(const std::string& name, const std::string& path) {
  // Overwriting lets a case put another library under a name used before. The mode is set
  // afterwards so no group or other write bit comes from the built file.
  fs::copy_file(BuiltLibrary(name), path, fs::copy_options::overwrite_existing);
  fs::permissions(path, fs::perms(0755));
}

void SetMode(const std::string& path, unsigned mode) { fs::permissions(path, fs::perms(mode)); }

// Gives a path (a link itself, not its target) to another user; false when
// this user may not.
bool GiveAway(const std::string& path) { return ::lchown(path.c_str(), 65534, 65534) == 0; }

// Calls both exports of a loaded library and frees it.
void CallBoth(DiskLibraries& libraries, HMODULE module, unsigned long window) {
  // A missing export comes back empty, so the asserts stop before any call.
  TWindowProc install = libraries.GetWindowProcAddress(module, "InstallHook");
  TVoidProc uninstall = libraries.GetProcAddress(module, "UninstallHook");
  ASSERT_TRUE(install);
  ASSERT_TRUE(uninstall);
  install(window);
  uninstall();
}

// Sets DIVOZAR_HOOK_LOG for the test libraries while it lives.
class HookLog {
 public:
  // Overwrites any value already set. The destructor removes the variable, so libraries called
  // after it log nothing.
  explicit HookLog(std::string path) : path_(std::move(path)) { ::setenv("DIVOZAR_HOOK_LOG", path_.c_str(), 1); }
  ~HookLog() { ::unsetenv("DIVOZAR_HOOK_LOG"); }
  std::string Text() const { return ScratchFolder::ReadFile(path_); }

 private:
  std::string path_;
};

TEST(DiskLibraries, LoadsTwoLibrariesAtOnceAndCallsEachOnesExports) {
  ScratchFolder folder;  // 0700, the user's own
  CopyLibrary("KeyboardHook.dll", folder / "KeyboardHook.dll");
  CopyLibrary("MouseHook.dll", folder / "MouseHook.dll");
  HookLog log(folder / "calls.log");

  DiskLibraries libraries;
  HMODULE keyboard = libraries.LoadLibrary(folder / "KeyboardHook.dll");
  HMODULE mouse = libraries.LoadLibrary(folder / "MouseHook.dll");
  ASSERT_NE(keyboard, nullptr);
  ASSERT_NE(mouse, nullptr);
  EXPECT_NE(keyboard, mouse);  // each load is its own file, not the last one loaded
  EXPECT_FALSE(libraries.GetProcAddress(keyboard, "NoSuchExport"));
  CallBoth(libraries, keyboard, 4194311UL);
  CallBoth(libraries, mouse, 7UL);
  libraries.FreeLibrary(keyboard);
  libraries.FreeLibrary(mouse);
  // Each library logs its own name with the window value it received, so the lines show every call
  // reached the library it was made on.
  EXPECT_EQ(log.Text(),
            "KeyboardHook InstallHook 4194311\nKeyboardHook UninstallHook\n"
            "MouseHook InstallHook 7\nMouseHook UninstallHook\n");
}

TEST(DiskLibraries, AMissingExportIsNotFound) {
  ScratchFolder folder;
  const std::string path = folder / "KeyboardHook.dll";
  // This library exports only InstallHook, so the load succeeds and just the other export is
  // empty.
  CopyLibrary("PartialHook.dll", path);
  DiskLibraries libraries;
  HMODULE module = libraries.LoadLibrary(path);
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(libraries.GetWindowProcAddress(module, "InstallHook"));
  EXPECT_FALSE(libraries.GetProcAddress(module, "UninstallHook"));
  libraries.FreeLibrary(module);
  // A null module gives no export.
  EXPECT_FALSE(libraries.GetProcAddress(nullptr, "UninstallHook"));
  libraries.FreeLibrary(nullptr);  // harmless
}

// Each case lays out a scratch folder (0700, the user's own, below the
// system's temporary folder) and gives the path the bar would name; the
// library loads or not. Cases that need another user's files run only where
// this user may give files away (as root).
struct LayoutCase {
  std::string what;
  std::function<std::string(const ScratchFolder&)> lay_out;  // the path to load; empty: not possible here
  bool loads;
};

// A function-local static, built once on first use and reused by every pass of the loop below.
const std::vector<LayoutCase>& LayoutCases() {
  static const std::vector<LayoutCase> cases = {
      {"a library in the user's own folder",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         return f / "MouseHook.dll";
       },
       true},
      {"an ancestor open to all",
       [](const ScratchFolder& f) {
         fs::create_directories(f / "open/sub");
         CopyLibrary("MouseHook.dll", f / "open/sub/MouseHook.dll");
         // The scratch folder is 0700, yet a world-writable folder between it and the library
         // still refuses the load: every folder on the way is checked, not just the nearest.
         SetMode(f / "open", 0777);
         return f / "open/sub/MouseHook.dll";
       },
       false},
      {"an ancestor the group may write to",
       [](const ScratchFolder& f) {
         fs::create_directories(f / "shared/sub");
         CopyLibrary("MouseHook.dll", f / "shared/sub/MouseHook.dll");
         SetMode(f / "shared", 0775);
         return f / "shared/sub/MouseHook.dll";
       },
       false},
      {"the library's own folder open to all",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         SetMode(f.Path(), 0777);
         return f / "MouseHook.dll";
       },
       false},
      {"an ancestor open to all with the sticky bit",
       [](const ScratchFolder& f) {
         fs::create_directories(f / "sticky/sub");
         CopyLibrary("MouseHook.dll", f / "sticky/sub/MouseHook.dll");
         // 01777 is accepted, since in a sticky folder only an entry's owner may rename or remove
         // it. The case of another user's link below shows the entry's owner still counts.
         SetMode(f / "sticky", 01777);
         return f / "sticky/sub/MouseHook.dll";
       },
       true},
      {"the library's own folder open to all with the sticky bit",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         SetMode(f.Path(), 01777);
         return f / "MouseHook.dll";
       },
       true},
      {"a link within the folder, relative",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "real.so");
         // A relative link is resolved from its own folder and is accepted because everything it
         // passes through is closed.
         fs::create_symlink("real.so", f / "MouseHook.dll");
         return f / "MouseHook.dll";
       },
       true},
      {"a link to a library below a folder open to all",
       [](const ScratchFolder& f) {
         fs::create_directories(f / "ww/sub");
         CopyLibrary("MouseHook.dll", f / "ww/sub/MouseHook.so");
         SetMode(f / "ww", 0777);
         // The link itself lies in a closed folder, but the folders on the way to its target are
         // checked as well.
         fs::create_symlink(f / "ww/sub/MouseHook.so", f / "MouseHook.dll");
         return f / "MouseHook.dll";
       },
       false},
      {"a link through a link in a folder open to all, to a safe library",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "open");
         CopyLibrary("MouseHook.dll", f / "real.so");
         fs::create_symlink(f / "real.so", f / "open/flip");
         SetMode(f / "open", 0777);
         // Every link of a chain is checked where it lies. open/flip sits in a 0777 folder, so the
         // load fails though the final file would pass.
         fs::create_symlink(f / "open/flip", f / "MouseHook.dll");
         return f / "MouseHook.dll";
       },
       false},
      {"a link through an open folder and back up out of it",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "open");
         CopyLibrary("MouseHook.dll", f / "real.so");
         SetMode(f / "open", 0777);
         // Passing through the open folder is enough to refuse, even though .. leads straight back
         // out to real.so.
         fs::create_symlink("open/../real.so", f / "MouseHook.dll");
         return f / "MouseHook.dll";
       },
       false},
      {"a hard link whose other name lies in a folder open to all",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "open");
         CopyLibrary("MouseHook.dll", f / "open/MouseHook.so");
         fs::create_hard_link(f / "open/MouseHook.so", f / "MouseHook.dll");
         SetMode(f / "open", 0777);
         return f / "MouseHook.dll";
       },
       true},  // the file is the user's and closed to others; a name of it elsewhere changes nothing of it
      {"a file the group may write to",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         SetMode(f / "MouseHook.dll", 0775);
         return f / "MouseHook.dll";
       },
       false},
      {"a file others may write to",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         SetMode(f / "MouseHook.dll", 0757);
         return f / "MouseHook.dll";
       },
       false},
      {"a file owned by another user",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         // Without the right to give the file away the case returns an empty path and is skipped.
         return GiveAway(f / "MouseHook.dll") ? f / "MouseHook.dll" : std::string();
       },
       false},
      {"an ancestor owned by another user",
       [](const ScratchFolder& f) {
         fs::create_directories(f / "theirs/sub");
         CopyLibrary("MouseHook.dll", f / "theirs/sub/MouseHook.dll");
         return GiveAway(f / "theirs") ? f / "theirs/sub/MouseHook.dll" : std::string();
       },
       false},
      {"another user's link in a sticky folder, to a safe library",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "real.so");
         fs::create_symlink(f / "real.so", f / "MouseHook.dll");
         SetMode(f.Path(), 01777);
         return GiveAway(f / "MouseHook.dll") ? f / "MouseHook.dll" : std::string();
       },
       false},
      {"a relative path, from the folder it lies in",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         // Changes the working folder so the relative name would reach the file. The loop restores
         // the folder afterwards.
         fs::current_path(f.Path());
         return std::string("MouseHook.dll");
       },
       false},
      {"a file that is no library",
       [](const ScratchFolder& f) {
         // A regular file that passes every check still fails when it is no loadable object.
         ScratchFolder::WriteFile(f / "MouseHook.dll", "MZ not a shared object");
         return f / "MouseHook.dll";
       },
       false},
      {"a folder of the library's name",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "MouseHook.dll");
         return f / "MouseHook.dll";
       },
       false},
      {"a pipe of the library's name",
       [](const ScratchFolder& f) {
         ::mkfifo((f / "MouseHook.dll").c_str(), 0600);
         return f / "MouseHook.dll";
       },
       false},
      {"a name that continues past the file",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         // The path goes on through a regular file as if it were a folder.
         return f / "MouseHook.dll/x";
       },
       false},
      {"a link loop",
       [](const ScratchFolder& f) {
         // Two links pointing at each other never reach a file.
         fs::create_symlink(f / "b", f / "MouseHook.dll");
         fs::create_symlink(f / "MouseHook.dll", f / "b");
         return f / "MouseHook.dll";
       },
       false},
  };
  return cases;
}

TEST(DiskLibraries, LoadsOnlyWhatNobodyElseCouldHaveChanged) {
  const fs::path start = fs::current_path();
  for (const LayoutCase& c : LayoutCases()) {
    ScratchFolder folder;
    const std::string path = c.lay_out(folder);
    // An empty path marks a case this user cannot set up.
    if (path.empty()) continue;
    DiskLibraries libraries;
    HMODULE module = libraries.LoadLibrary(path);
    EXPECT_EQ(module != nullptr, c.loads) << c.what;
    // Also called when the load failed, where the module is null.
    libraries.FreeLibrary(module);
    // Restores the working folder changed by the relative-path case before the next scratch folder
    // is removed.
    fs::current_path(start);
  }
}

TEST(OpenCheckedLibrary, GivesTheRealFileAndItsFolder) {
  ScratchFolder folder;
  const std::string real_so = folder / "real" + "/real.so";
  fs::create_directory(folder / "real");
  SetMode(folder / "real", 0755);
  CopyLibrary("MouseHook.dll", real_so);
  fs::create_symlink(real_so, folder / "MouseHook.dll");
  // The ./ is dropped and the link followed, giving the real file's path.
  EXPECT_EQ(ResolveThroughClosedFolders(folder / "./MouseHook.dll"), real_so);
  const std::optional<CheckedLibrary> checked = OpenCheckedLibrary(folder / "MouseHook.dll");
  ASSERT_TRUE(checked);
  // The name is the final file's, not the link's.
  EXPECT_EQ(checked->name, "real.so");
  struct stat opened {
  }, real{}, opened_folder{}, real_folder{};
  ASSERT_EQ(::fstat(checked->file, &opened), 0);
  ASSERT_EQ(::stat((real_so).c_str(), &real), 0);
  EXPECT_EQ(opened.st_ino, real.st_ino);
  ASSERT_EQ(::fstat(checked->folder, &opened_folder), 0);
  ASSERT_EQ(::stat((folder / "real").c_str(), &real_folder), 0);
  EXPECT_EQ(opened_folder.st_ino, real_folder.st_ino);
  // The loader is given the name inside the open folder descriptor through /proc/self/fd, so the
  // lookup happens in the checked folder whatever its path names later.
  EXPECT_EQ(LoadName(*checked), "/proc/self/fd/" + std::to_string(checked->folder) + "/real.so");
  for (int descriptor : {checked->file, checked->folder}) {
    EXPECT_NE(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0);  // not handed to the programs the bar opens
    ::close(descriptor);
  }
}

// A library may need one that lies beside it ($ORIGIN), as libraries from
// outside are often shipped.
TEST(DiskLibraries, LoadsALibraryThatNeedsOneBesideIt) {
  // The dependency is placed next to the copied library; dlerror explains a failed load.
  ScratchFolder folder;
  CopyLibrary("OriginHook.dll", folder / "KeyboardHook.dll");
  CopyLibrary("dependency/libhookdependency.so", folder / "libhookdependency.so");
  HookLog log(folder / "calls.log");
  DiskLibraries libraries;
  HMODULE module = libraries.LoadLibrary(folder / "KeyboardHook.dll");
  ASSERT_NE(module, nullptr) << ::dlerror();
  CallBoth(libraries, module, 7);
  libraries.FreeLibrary(module);
  EXPECT_EQ(log.Text(), "OriginHook InstallHook 7 beside\nOriginHook UninstallHook\n");
}

// Once the folder is open, what becomes of its path does not reach the load:
// the file is looked up in the very folder checked.
TEST(DiskLibraries, LoadsFromTheFolderItCheckedThoughThePathChangesAfterwards) {
  ScratchFolder folder;
  const std::string app_library = folder / "app" + "/MouseHook.dll";
  fs::create_directory(folder / "app");
  SetMode(folder / "app", 0755);
  CopyLibrary("MouseHook.dll", app_library);
  HookLog log(folder / "calls.log");
  const std::optional<CheckedLibrary> checked = OpenCheckedLibrary(app_library);
  ASSERT_TRUE(checked);
  // The checked folder is moved away and a new one holding another library takes its old path.
  fs::rename(folder / "app", folder / "moved");
  fs::create_directory(folder / "app");
  CopyLibrary("KeyboardHook.dll", app_library);
  void* module = ::dlopen(LoadName(*checked).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr);
  // The MouseHook line in the log shows the file came from the moved, checked folder.
  reinterpret_cast<void (*)(unsigned long)>(::dlsym(module, "InstallHook"))(1);
  ::dlclose(module);
  ::close(checked->file);
  ::close(checked->folder);
  EXPECT_EQ(log.Text(), "MouseHook InstallHook 1\n");
}

// The name in the checked folder is looked up again at the load: a file put
// under it after the check is told from the checked one.
TEST(DiskLibraries, TellsTheCheckedFileFromOneSwappedInUnderItsName) {
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped" : "as checked");
    ScratchFolder folder;
    const std::string library = folder / "MouseHook.dll";
    CopyLibrary("MouseHook.dll", library);
    const std::optional<CheckedLibrary> checked = OpenCheckedLibrary(library);
    ASSERT_TRUE(checked);
    if (swapped) {
      CopyLibrary("KeyboardHook.dll", folder / "swap.dll");
      // rename replaces the name inside the checked folder itself, so the load, looking the name
      // up there again, gets the KeyboardHook copy.
      fs::rename(folder / "swap.dll", library);
    }
    void* module = ::dlopen(LoadName(*checked).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    // LoadedFromFile is true for the file kept at the check and false once another file was
    // swapped in under its name.
    EXPECT_EQ(LoadedFromFile(module, checked->file), !swapped);
    ::dlclose(module);
    ::close(checked->file);
    ::close(checked->folder);
  }
}

}  // namespace
}  // namespace divozar
