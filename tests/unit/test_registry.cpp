/*
 * Exercises TRegistry against a REGEDIT4-style text file, with each case in its own scratch
 * folder. A registry object is bound to one file. OpenKey selects a key and creates the file, the
 * folders and the section only when asked. ReadInteger and WriteInteger then act on dword values
 * of that key and throw ERegistryException when they fail, and WriteInteger rewrites the whole
 * file. The tests cover how leniently the file is parsed, which values count, what a rewrite
 * keeps, and which files must never be touched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/components/exceptions.h"
#include "platform/standins/registry.h"
#include "scratch_folder.h"

namespace divozar {
namespace {

using testing::ScratchFolder;
using namespace std::string_literals;

const std::string kKey = "Software\\Zantrel\\Divozar\\V2";
const std::string kSection = "[HKEY_CURRENT_USER\\Software\\Zantrel\\Divozar\\V2]";

// Opens a fresh registry on the file without creating anything. A missing key and a failed read
// both become nullopt, so each case compares a single value.
std::optional<std::int32_t> ReadEdge(const std::string& file) {
  TRegistry registry(file);
  if (!registry.OpenKey(kKey, false)) return std::nullopt;
  try {
    return registry.ReadInteger("WoIstDieBar");
  } catch (const ERegistryException&) {
    return std::nullopt;
  }
}

struct ReadCase {
  const char* what;
  std::string contents;
  std::optional<std::int32_t> expected;
};

TEST(Registry, ReadsOnlyDwordValuesOfTheKey) {
  // Names and section headers match in any case, lines may end in CRLF, and the REGEDIT4 header is
  // optional. Only well-formed dword data inside the key's own section counts. dword:FFFFFFFF
  // reads back as -1 because the result is a signed 32-bit integer.
  const std::vector<ReadCase> cases = {
      {"top", "REGEDIT4\n\n" + kSection + "\n\"WoIstDieBar\"=dword:00000001\n", 1},
      {"bottom", "REGEDIT4\n\n" + kSection + "\n\"WoIstDieBar\"=dword:00000002\n", 2},
      {"all bits", "REGEDIT4\n\n" + kSection + "\n\"WoIstDieBar\"=dword:FFFFFFFF\n", -1},
      {"crlf and no header", kSection + "\r\n\"WoIstDieBar\"=dword:00000001\r\n", 1},
      {"names in other case", "[hkey_current_user\\software\\zantrel\\divozar\\v2]\n\"woistdiebar\"=DWORD:00000002\n",
       2},
      {"blanks after the data", kSection + "\n\"WoIstDieBar\"=dword:00000001 \t\n", 1},
      {"later duplicate wins", kSection + "\n\"WoIstDieBar\"=dword:00000001\n\"WoIstDieBar\"=dword:00000002\n", 2},
      {"text holding 1", kSection + "\n\"WoIstDieBar\"=\"1\"\n", std::nullopt},
      {"binary data", kSection + "\n\"WoIstDieBar\"=hex:01,00,00,00\n", std::nullopt},
      {"value missing", kSection + "\n\"Other\"=dword:00000001\n", std::nullopt},
      {"value in another key", "[HKEY_CURRENT_USER\\Software\\Other]\n\"WoIstDieBar\"=dword:00000001\n", std::nullopt},
      {"truncated dword", kSection + "\n\"WoIstDieBar\"=dword:0000", std::nullopt},
      {"truncated section", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Zan", std::nullopt},
      {"value before any section", "\"WoIstDieBar\"=dword:00000001\n" + kSection + "\n", std::nullopt},
      {"garbage", "\x01\x02garbage ]][[ \"=\n=\n", std::nullopt},
      {"nul inside the line",
       kSection + "\n\"WoIstDieBar\"=dword:0000\0"
                  "0001\n"s,
       std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const auto& c : cases) {
    // A new folder for each case keeps one case's file out of the next.
    ScratchFolder folder;
    ScratchFolder::WriteFile(folder / "user.reg", c.contents);
    EXPECT_EQ(ReadEdge(folder / "user.reg"), c.expected) << c.what;
  }
}

// Without leave to create, OpenKey fails and writes no file. With it, OpenKey writes the section
// and makes the missing folders, and the config folder gets mode 0700. The new key holds no value
// yet, so reading it throws until the write.
TEST(Registry, OpenKeyCreatesTheKeyAndItsFolderOnlyWhenAllowed) {
  ScratchFolder folder;
  const std::string file = folder / "config/zantrel-divozar/user.reg";
  TRegistry registry(file);
  EXPECT_FALSE(registry.OpenKey(kKey, false));
  EXPECT_FALSE(std::filesystem::exists(file));

  ASSERT_TRUE(registry.OpenKey(kKey, true));
  EXPECT_NE(ScratchFolder::ReadFile(file).find(kSection), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "config").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_THROW(registry.ReadInteger("WoIstDieBar"), ERegistryException);

  registry.WriteInteger("WoIstDieBar", 2);
  registry.CloseKey();
  EXPECT_EQ(ReadEdge(file), 2);
  EXPECT_NE(ScratchFolder::ReadFile(file).find("\"WoIstDieBar\"=dword:00000002"), std::string::npos);
}

// The file mixes another key with quoted text, a hex value continued over two lines, a default
// value and a damaged line. After the write, every parsed entry survives and the continued hex
// value comes back on one line. The damaged line is gone, and the existing value keeps its
// lower-case name but carries the new data.
TEST(Registry, WriteKeepsEverythingElseItCouldParse) {
  ScratchFolder folder;
  const std::string file = folder / "user.reg";
  ScratchFolder::WriteFile(file,
                           "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Name\"=\"a \\\"quoted\\\" text\"\n"
                           "\"Blob\"=hex:01,02,\\\n  03,04\n@=\"default\"\n\nthis line is damaged\n\n" +
                               kSection + "\n\"woistdiebar\"=dword:00000001\n\"Text\"=\"1\"\n");
  TRegistry registry(file);
  ASSERT_TRUE(registry.OpenKey(kKey, true));
  registry.WriteInteger("WoIstDieBar", 2);

  const std::string written = ScratchFolder::ReadFile(file);
  for (const std::string& kept :
       {"[HKEY_CURRENT_USER\\Software\\Other]"s, "\"Name\"=\"a \\\"quoted\\\" text\""s, "\"Blob\"=hex:01,02,03,04"s,
        "@=\"default\""s, "\"Text\"=\"1\""s, "\"woistdiebar\"=dword:00000002"s}) {
    EXPECT_NE(written.find(kept), std::string::npos) << kept << "\n" << written;
  }
  EXPECT_EQ(written.find("damaged"), std::string::npos);
  EXPECT_EQ(written.find("dword:00000001"), std::string::npos);  // replaced, not duplicated
  // Exactly one entry in the folder means the rewrite left nothing but the registry file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
      << "no temporary file is left behind";
}

// A folder, a named pipe or a file larger than 1 MiB makes OpenKey fail even when creating is
// allowed. The file's type, and for a regular file its size, must stay as they were.
TEST(Registry, FilesItCannotReadAreNeverRewritten) {
  struct BadFile {
    const char* what;
    void (*make)(const std::string& path);
  };
  const std::vector<BadFile> cases = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
      {"larger than 1 MiB",
       [](const std::string& path) {
         ScratchFolder::WriteFile(path, "REGEDIT4\n\n" + kSection + "\n" + std::string(1024 * 1024, ';'));
       }},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    const std::string file = folder / "user.reg";
    c.make(file);
    const auto before = std::filesystem::status(file).type();
    const auto size_before = std::filesystem::is_regular_file(file) ? std::filesystem::file_size(file) : 0;

    TRegistry registry(file);
    EXPECT_FALSE(registry.OpenKey(kKey, true)) << c.what;
    EXPECT_EQ(ReadEdge(file), std::nullopt) << c.what;
    EXPECT_EQ(std::filesystem::status(file).type(), before) << c.what;
    if (std::filesystem::is_regular_file(file)) {
      EXPECT_EQ(std::filesystem::file_size(file), size_before) << c.what;
    }
  }
}

TEST(Registry, FailedWriteRaisesTheSettingError) {
  ScratchFolder folder;
  const std::string file = folder / "user.reg";
  TRegistry registry(file);
  ASSERT_TRUE(registry.OpenKey(kKey, true));
  // The file turns into something that cannot be read between open and write.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  try {
    registry.WriteInteger("WoIstDieBar", 1);
    FAIL() << "the write went through";
  } catch (const ERegistryException& error) {
    EXPECT_EQ(std::string(error.what()), "Fehler beim Setzen der Daten für 'WoIstDieBar'");
  }

  // A registry on which OpenKey was never called throws on both reading and writing.
  TRegistry closed(folder / "other.reg");
  EXPECT_THROW(closed.WriteInteger("WoIstDieBar", 1), ERegistryException);
  EXPECT_THROW(closed.ReadInteger("WoIstDieBar"), ERegistryException);
}

// Creation fails when a folder on the path to the file is in fact a regular file.
TEST(Registry, CannotCreateBelowAFile) {
  ScratchFolder folder;
  ScratchFolder::WriteFile(folder / "plain", "x");
  TRegistry registry(folder / "plain/user.reg");
  EXPECT_FALSE(registry.OpenKey(kKey, true));
}

}  // namespace
}  // namespace divozar
