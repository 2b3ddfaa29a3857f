// The data folder's files are the player's alone: a link planted at a temporary file's name is
// never followed, the files are made 0600 and the folders made for them 0700, a settings file that
// is a link keeps its link, and pipes in the files' places never block a read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/FileSettings.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

unsigned Mode(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Each write whose temporary name is predictable, with a link planted at that name pointing at a
// file of the attacker's choosing: the write succeeds and the file pointed at is untouched.
TEST(PrivateFiles, ALinkPlantedAtATemporaryNameIsNeverFollowed) {
  TempDir dir;
  WriteFile(dir / "victim", "precious\n");
  const std::filesystem::path victim = dir / "victim";
  const struct {
    const char* name;
    std::filesystem::path planted;  // the temporary name the write uses
    std::function<bool()> write;
  } cases[] = {
      {"an atomic write (the report)", TemporaryPathFor(dir / "report.json"),
       [&] { return WriteFileAtomically(dir / "report.json", "{}\n", nullptr); }},
      {"the settings", TemporaryPathFor(dir / "settings.txt"),
       [&] {
         auto settings = FileSettings::Open(dir / "settings.txt");
         settings->SetInt("Day", 2);
         return settings->Flush();
       }},
      {"the backup", TemporaryPathFor(dir / "settings.txt.bak"),
       [&] {
         auto settings = FileSettings::Open(dir / "settings.txt");
         settings->SetInt("Day", 3);
         return settings->Flush() && ReadFile(dir / "settings.txt.bak").find("Day=2") != std::string::npos;
       }},
      {"the device id", TemporaryPathFor(dir / "device-id"),
       [&] {
         SetDataDirectory(dir.Path());
         const bool made = DeviceUniqueIdentifier().size() == 32;
         ClearDataDirectory();
         return made;
       }},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(::symlink(victim.c_str(), c.planted.c_str()), 0) << c.name;
    EXPECT_TRUE(c.write()) << c.name;
    EXPECT_EQ(ReadFile(victim), "precious\n") << c.name;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(c.planted))) << c.name;
  }
}

TEST(PrivateFiles, FilesAreTheOwnersAloneAndFoldersMadeForThemToo) {
  TempDir dir;
  SetDataDirectory(dir / "made" / "data");
  std::string error;
  ASSERT_EQ(PrepareDataDirectory(&error), dir / "made" / "data") << error;
  const std::filesystem::path folder = DataDirectory();
  auto settings = FileSettings::Open(folder / "settings.txt");
  settings->SetInt("Day", 1);
  ASSERT_TRUE(settings->Flush());
  settings->SetInt("Day", 2);
  ASSERT_TRUE(settings->Flush());
  DeviceUniqueIdentifier();
  ClearDataDirectory();
  EXPECT_EQ(Mode(dir / "made"), 0700u);
  EXPECT_EQ(Mode(folder), 0700u);
  for (const char* name : {"settings.txt", "settings.txt.bak", "device-id"})
    EXPECT_EQ(Mode(folder / name), 0600u) << name;
}

TEST(PrivateFiles, ASettingsFileThatIsALinkKeepsItsLinkAndTheTargetIsSaved) {
  TempDir dir;
  std::filesystem::create_directory(dir / "dotfiles");
  auto first = FileSettings::Open(dir / "dotfiles" / "catcafe.txt");
  first->SetInt("Day", 4);
  ASSERT_TRUE(first->Flush());
  ASSERT_EQ(::symlink("dotfiles/catcafe.txt", (dir / "settings.txt").c_str()), 0);
  auto linked = FileSettings::Open(dir / "settings.txt");
  EXPECT_EQ(linked->GetInt("Day", 0), 4);
  linked->SetInt("Day", 5);
  ASSERT_TRUE(linked->Flush());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "settings.txt"));
  EXPECT_EQ(FileSettings::Open(dir / "dotfiles" / "catcafe.txt")->GetInt("Day", 0), 5);
}

TEST(PrivateFiles, APipeInAFilesPlaceIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "settings.txt").c_str(), 0600), 0);
  std::string text, error;
  EXPECT_EQ(ReadWholeFile(dir / "settings.txt", &text, &error), ReadResult::FAILED);
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
