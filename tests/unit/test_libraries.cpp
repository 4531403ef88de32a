#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/libraries.h"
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
      {folder / "file.dll", true},        {folder / "KeyboardHook.dll", false}, {folder / "link-to-file", true},
      {folder / "link-to-folder", false}, {folder / "dangling", false},         {folder / "missing", false},
      {"", false},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(FileExists(path), expected) << path;
}

TEST(ExtractFilePath, KeepsTheTrailingSlash) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/opt/zantrel/divozar", "/opt/zantrel/"}, {"/divozar", "/"}, {"divozar", ""}, {"/opt/dir/", "/opt/dir/"}, {"", ""},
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

}  // namespace
}  // namespace divozar
