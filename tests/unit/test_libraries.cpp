#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/standins/disk_libraries.h"
#include "scratch_folder.h"

namespace divozar {
namespace {

using testing::ScratchFolder;

TEST(FileExists, OnlyRegularFilesCount) {
  ScratchFolder folder;
  ScratchFolder::WriteFile(folder / "file.dll", "x");
  std::filesystem::create_directory(folder / "KeyboardHook.dll");
  std::filesystem::create_symlink(folder / "file.dll", folder / "link-to-file");
  std::filesystem::create_symlink(folder / "KeyboardHook.dll", folder / "link-to-folder");
  std::filesystem::create_symlink(folder / "missing", folder / "dangling");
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

TEST(ExtractFilePath, KeepsTheTrailingSlash) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/opt/zantrel/divozar", "/opt/zantrel/"},
      {"/divozar", "/"},
      {"divozar", ""},
      {"/opt/dir/", "/opt/dir/"},
      {"", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(ExtractFilePath(path), expected) << path;
}

TEST(LoadLibraryFromPath, FailuresGiveNoModule) {
  ScratchFolder folder;
  ScratchFolder::WriteFile(folder / "MouseHook.dll", "not a shared object");
  EXPECT_EQ(LoadLibraryFromPath(folder / "MouseHook.dll"), nullptr);
  EXPECT_EQ(LoadLibraryFromPath(folder / "missing.dll"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "InstallHook"), nullptr);
  FreeLibrary(nullptr);  // must be harmless
}

namespace fs = std::filesystem;

// The test hook libraries the build makes.
std::string BuiltLibrary(const std::string& name) { return std::string(DIVOZAR_HOOK_LIBRARY_DIR) + "/" + name; }

// A copy of a built library, mode 0755, at `path`.
void CopyLibrary(const std::string& name, const std::string& path) {
  fs::copy_file(BuiltLibrary(name), path, fs::copy_options::overwrite_existing);
  fs::permissions(path, fs::perms(0755));
}

void SetMode(const std::string& path, unsigned mode) { fs::permissions(path, fs::perms(mode)); }

// Gives a path to another user; false when this user may not.
bool GiveAway(const std::string& path) { return ::lchown(path.c_str(), 65534, 65534) == 0; }

TEST(DiskLibraries, LoadsALibraryFromAPrivateFolderAndCallsItsExports) {
  ScratchFolder folder;  // 0700, the user's own
  const std::string path = folder / "KeyboardHook.dll";
  CopyLibrary("KeyboardHook.dll", path);
  const std::string log = folder / "calls.log";
  ::setenv("DIVOZAR_HOOK_LOG", log.c_str(), 1);

  DiskLibraries libraries;
  ASSERT_TRUE(libraries.FileExists(path));
  HMODULE module = libraries.LoadLibrary(path);
  ASSERT_NE(module, nullptr);
  TWindowProc install = libraries.GetWindowProcAddress(module, "InstallHook");
  TVoidProc uninstall = libraries.GetProcAddress(module, "UninstallHook");
  ASSERT_TRUE(install);
  ASSERT_TRUE(uninstall);
  EXPECT_FALSE(libraries.GetProcAddress(module, "NoSuchExport"));
  install(4194311UL);
  uninstall();
  libraries.FreeLibrary(module);
  ::unsetenv("DIVOZAR_HOOK_LOG");
  EXPECT_EQ(ScratchFolder::ReadFile(log), "KeyboardHook InstallHook 4194311\nKeyboardHook UninstallHook\n");
}

TEST(DiskLibraries, AMissingExportIsNotFound) {
  ScratchFolder folder;
  const std::string path = folder / "KeyboardHook.dll";
  CopyLibrary("PartialHook.dll", path);
  DiskLibraries libraries;
  HMODULE module = libraries.LoadLibrary(path);
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(libraries.GetWindowProcAddress(module, "InstallHook"));
  EXPECT_FALSE(libraries.GetProcAddress(module, "UninstallHook"));
  libraries.FreeLibrary(module);
}

// Each case lays out a folder and gives the path to load; the library must
// not load. Cases that need another user's files run only where this user
// may give files away (as root).
TEST(DiskLibraries, RefusesWhatOthersCouldHaveWritten) {
  struct Case {
    std::string what;
    std::function<std::string(const ScratchFolder&)> lay_out;  // the path to load; empty: case not possible here
  };
  const std::vector<Case> cases = {
      {"folder writable by the group",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         SetMode(f.Path(), 0770);
         return f / "MouseHook.dll";
       }},
      {"folder writable by others, sticky",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         SetMode(f.Path(), 01777);
         return f / "MouseHook.dll";
       }},
      {"file writable by the group",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         SetMode(f / "MouseHook.dll", 0775);
         return f / "MouseHook.dll";
       }},
      {"file writable by others",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         SetMode(f / "MouseHook.dll", 0757);
         return f / "MouseHook.dll";
       }},
      {"link to a library in a folder writable by the group",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "shared");
         CopyLibrary("MouseHook.dll", f / "shared/real.dll");
         SetMode(f / "shared", 0775);
         fs::create_symlink(f / "shared/real.dll", f / "MouseHook.dll");
         return f / "MouseHook.dll";
       }},
      {"file owned by another user",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         return GiveAway(f / "MouseHook.dll") ? f / "MouseHook.dll" : std::string();
       }},
      {"folder owned by another user",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "theirs");
         CopyLibrary("MouseHook.dll", f / "theirs/MouseHook.dll");
         SetMode(f / "theirs", 0755);
         return GiveAway(f / "theirs") ? f / "theirs/MouseHook.dll" : std::string();
       }},
      {"relative path, from the folder it lies in",
       [](const ScratchFolder& f) {
         CopyLibrary("MouseHook.dll", f / "MouseHook.dll");
         fs::current_path(f.Path());
         return std::string("MouseHook.dll");
       }},
      {"file that is no library",
       [](const ScratchFolder& f) {
         ScratchFolder::WriteFile(f / "MouseHook.dll", "MZ not a shared object");
         return f / "MouseHook.dll";
       }},
      {"folder of the library's name",
       [](const ScratchFolder& f) {
         fs::create_directory(f / "MouseHook.dll");
         return f / "MouseHook.dll";
       }},
  };
  const fs::path start = fs::current_path();
  for (const Case& c : cases) {
    ScratchFolder folder;
    const std::string path = c.lay_out(folder);
    if (path.empty()) continue;
    DiskLibraries libraries;
    HMODULE module = libraries.LoadLibrary(path);
    EXPECT_EQ(module, nullptr) << c.what;
    libraries.FreeLibrary(module);
    fs::current_path(start);
  }
}

TEST(WritableOnlyByOwner, HoldsForAPrivateCopyAndALinkWithinIt) {
  ScratchFolder folder;
  CopyLibrary("MouseHook.dll", folder / "real.dll");
  fs::create_symlink(folder / "real.dll", folder / "MouseHook.dll");
  EXPECT_TRUE(WritableOnlyByOwner(folder / "real.dll"));
  EXPECT_TRUE(WritableOnlyByOwner(folder / "MouseHook.dll"));
  EXPECT_FALSE(WritableOnlyByOwner(folder / "missing.dll"));
}

}  // namespace
}  // namespace divozar
