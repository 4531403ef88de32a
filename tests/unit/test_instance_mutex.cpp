/*
 * Checks a single-instance lock kept as a file in a runtime folder, and how that folder is chosen.
 * CreateNamedMutex gives a positive handle when it takes the lock. It gives handle 0 with
 * already_exists when another holder has it, and handle 0 without already_exists when no usable
 * lock file can be made. CloseMutexHandle releases the lock. UserRuntimeFolder picks
 * XDG_RUNTIME_DIR or a per-host folder under the cache folder, accepting only folders closed to
 * others.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/standins/instance_mutex.h"
#include "scratch_folder.h"

namespace divozar {
namespace {

using testing::ScratchFolder;

const std::string kName = "zantrel_divozar";

TEST(InstanceMutex, SecondCreationSeesTheFirstUntilItIsClosed) {
  ScratchFolder folder;
  TMutexResult first = CreateNamedMutex(folder.Path(), kName);
  ASSERT_GT(first.handle, 0);
  EXPECT_FALSE(first.already_exists);

  TMutexResult second = CreateNamedMutex(folder.Path(), kName);
  EXPECT_EQ(second.handle, 0);
  EXPECT_TRUE(second.already_exists);

  // Closing the handle frees the name for a new creation. The lock file itself stays on disk, as
  // the lstat below shows.
  CloseMutexHandle(first.handle);
  TMutexResult third = CreateNamedMutex(folder.Path(), kName);
  EXPECT_GT(third.handle, 0);
  EXPECT_FALSE(third.already_exists);
  CloseMutexHandle(third.handle);

  struct stat info {};
  ASSERT_EQ(::lstat((folder / kName).c_str(), &info), 0);
  // The lock file is readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Each failure gives handle 0 with already_exists false, so a caller can tell that no lock could
// be made apart from another instance running.
TEST(InstanceMutex, FailsWithoutAUsableLockFile) {
  struct Case {
    const char* what;
    std::function<std::optional<std::string>(const ScratchFolder&)> folder;
  };
  const std::vector<Case> cases = {
      {"no runtime folder", [](const ScratchFolder&) { return std::nullopt; }},
      {"folder missing", [](const ScratchFolder& f) { return f / "gone"; }},
      {"lock name is a link",
       [](const ScratchFolder& f) {
         // A link is refused even though its target is an ordinary file.
         ScratchFolder::WriteFile(f / "target", "");
         std::filesystem::create_symlink(f / "target", f / kName);
         return f.Path();
       }},
      {"lock name is a folder",
       [](const ScratchFolder& f) {
         std::filesystem::create_directory(f / kName);
         return f.Path();
       }},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    TMutexResult result = CreateNamedMutex(c.folder(folder), kName);
    EXPECT_EQ(result.handle, 0) << c.what;
    EXPECT_FALSE(result.already_exists) << c.what;
  }
}

// A lock file left with no open handle does not count as a running instance.
TEST(InstanceMutex, LeftoverLockFileOfAnEndedRunIsTakenOver) {
  ScratchFolder folder;
  ScratchFolder::WriteFile(folder / kName, "");
  TMutexResult result = CreateNamedMutex(folder.Path(), kName);
  EXPECT_GT(result.handle, 0);
  CloseMutexHandle(result.handle);
}

// Each case prepares the scratch folder and says where XDG_RUNTIME_DIR points
// (or nothing) and which folder is expected, relative to the scratch folder,
// which stands in for the home with its cache folder "home/cache".
struct RuntimeCase {
  const char* what;
  std::function<std::optional<std::string>(const ScratchFolder&)> prepare;  // XDG_RUNTIME_DIR
  std::optional<std::string> expected;                                      // "xdg", "home/cache/<own>" or nothing
};

const std::string kHost = "arbeitsplatz-3";

// XDG_RUNTIME_DIR is taken only when it is absolute, is a folder and has no group or other
// permissions. Otherwise the choice is zantrel-divozar-<host> under the cache folder, made if
// missing. An existing one that is open to the group, a file, a link or owned by someone else
// gives nothing; it is not repaired.
TEST(UserRuntimeFolder, TakesOnlyPrivateFolders) {
  const std::string own = "home/cache/zantrel-divozar-" + kHost;
  auto make = [](const std::string& path, std::filesystem::perms perms) {
    std::filesystem::create_directories(path);
    std::filesystem::permissions(path, perms);
  };
  using P = std::filesystem::perms;
  const std::vector<RuntimeCase> cases = {
      {"private XDG_RUNTIME_DIR",
       [&](const ScratchFolder& f) {
         make(f / "xdg", P::owner_all);
         return f / "xdg";
       },
       "xdg"},
      {"XDG_RUNTIME_DIR open to others",
       [&](const ScratchFolder& f) {
         make(f / "xdg", P::all);
         return f / "xdg";
       },
       own},
      {"XDG_RUNTIME_DIR is a file",
       [&](const ScratchFolder& f) {
         ScratchFolder::WriteFile(f / "xdg", "");
         return f / "xdg";
       },
       own},
      {"XDG_RUNTIME_DIR empty", [&](const ScratchFolder&) { return std::string(); }, own},
      {"XDG_RUNTIME_DIR relative",
       [&](const ScratchFolder& f) {
         make(f / "xdg", P::owner_all);
         return std::string("xdg");
       },
       own},
      {"unset, own folder made", [&](const ScratchFolder&) { return std::nullopt; }, own},
      {"unset, own folder already there",
       [&](const ScratchFolder& f) {
         make(f / own, P::owner_all);
         return std::nullopt;
       },
       own},
      {"own folder open to group",
       [&](const ScratchFolder& f) {
         make(f / own, P::owner_all | P::group_read | P::group_exec);
         return std::nullopt;
       },
       std::nullopt},
      {"own folder is a file",
       [&](const ScratchFolder& f) {
         ScratchFolder::WriteFile(f / own, "");
         return std::nullopt;
       },
       std::nullopt},
      {"own folder is a link to a private folder",
       [&](const ScratchFolder& f) {
         make(f / "elsewhere", P::owner_all);
         std::filesystem::create_directory_symlink(f / "elsewhere", f / own);
         return std::nullopt;
       },
       std::nullopt},
      {"own folder belongs to someone else",
       [&](const ScratchFolder& f) {
         make(f / own, P::owner_all);
         // Handing the folder to the next user id needs privileges; without them the case returns
         // "skip".
         if (::chown((f / own).c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0)
           return std::optional<std::string>("skip");
         return std::optional<std::string>();
       },
       std::nullopt},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "home/cache");
    std::optional<std::string> xdg = c.prepare(folder);
    if (xdg == "skip") continue;  // changing the owner needs privileges
    // A null pointer stands for an unset variable, an empty string for a set but empty one; both
    // lead to the fallback.
    std::optional<std::string> result = UserRuntimeFolder(xdg ? xdg->c_str() : nullptr, folder / "home/cache", kHost);
    std::optional<std::string> expected;
    if (c.expected) expected = folder / *c.expected;
    EXPECT_EQ(result, expected) << c.what;
    // Whether made or found, the fallback folder has mode 0700.
    if (result && *c.expected == own) {
      struct stat info {};
      ASSERT_EQ(::lstat(result->c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0700u) << c.what;
    }
  }
}

// Every missing folder on the way is made, here both home and .cache, each with mode 0700.
TEST(UserRuntimeFolder, MakesAMissingCacheFolderClosedToOthers) {
  ScratchFolder folder;
  const std::string cache = folder / "home/.cache";
  EXPECT_EQ(UserRuntimeFolder(nullptr, cache, kHost), cache + "/zantrel-divozar-" + kHost);
  for (const std::string& made : {folder / "home", cache}) {
    struct stat info {};
    ASSERT_EQ(::lstat(made.c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
}

TEST(UserRuntimeFolder, EachMachineHasAFolderOfItsOwn) {
  // A home shared between machines: one machine's bar must not silence another's.
  ScratchFolder folder;
  const std::optional<std::string> first = UserRuntimeFolder(nullptr, folder.Path(), "rechner-a");
  const std::optional<std::string> second = UserRuntimeFolder(nullptr, folder.Path(), "rechner-b");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // Slashes in the host name become underscores and dots stay, so "../x/y" becomes the single name
  // ".._x_y" inside the cache folder.
  const std::optional<std::string> odd = UserRuntimeFolder(nullptr, folder.Path(), "../x/y");
  EXPECT_EQ(odd, folder / "zantrel-divozar-.._x_y");
  // An empty host name is replaced by localhost.
  EXPECT_EQ(UserRuntimeFolder(nullptr, folder.Path(), ""), folder / "zantrel-divozar-localhost");
}

// An empty path, a relative path and a path below a file all give nothing.
TEST(UserRuntimeFolder, NothingWithoutACacheFolder) {
  ScratchFolder folder;
  ScratchFolder::WriteFile(folder / "file", "");
  EXPECT_EQ(UserRuntimeFolder(nullptr, "", kHost), std::nullopt);
  EXPECT_EQ(UserRuntimeFolder(nullptr, "cache", kHost), std::nullopt);
  EXPECT_EQ(UserRuntimeFolder(nullptr, folder / "file/cache", kHost), std::nullopt);
}

}  // namespace
}  // namespace divozar
