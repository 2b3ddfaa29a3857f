// Device model and the per-installation identifier kept in the data directory.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceInfo.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// 128 bits are 32 hex digits at 4 bits each. Upper-case digits are refused, which the damaged
// files below rely on.
bool IsHex128(const std::string& text) {
  return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class DeviceInfoTest : public ::testing::Test {
 protected:
  // Each test has its own fixture object and so its own empty folder, chosen here before the test
  // body asks for an identifier.
  void SetUp() override {
    Log::Clear();
    SetDataDirectory(dir.Path());
  }
  // Runs before `dir` is destroyed, so the shared choice is dropped while its folder still exists.
  void TearDown() override { ClearDataDirectory(); }
  testing::TempDir dir;
};

TEST(DeviceModel, IsShortAndNamesTheSystem) {
  const std::string model = DeviceModel();
  EXPECT_FALSE(model.empty());
  EXPECT_LE(model.size(), 100u);
  // Searching backwards from position 0 can match at the start alone, so this means "begins with
  // Linux".
  EXPECT_EQ(model.rfind("Linux", 0), 0u) << model;
}

TEST_F(DeviceInfoTest, IdentifierIsMadeOnceAndKept) {
  const std::string first = DeviceUniqueIdentifier();
  EXPECT_TRUE(IsHex128(first)) << first;
  EXPECT_EQ(testing::ReadFile(dir / "device-id"), first + "\n");
  EXPECT_EQ(DeviceUniqueIdentifier(), first);
  // The new file is the one entry allowed in the folder, so a leftover of the writing would show
  // up here under its own name.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename(), "device-id") << "no temporary file is left";
  }
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(DeviceInfoTest, IdentifierIsReadBackFromTheFile) {
  // The newline belongs to the file and not to the identifier, so it is missing from the expected
  // value.
  testing::WriteFile(dir / "device-id", "0123456789abcdef0123456789abcdef\n");
  EXPECT_EQ(DeviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
}

TEST_F(DeviceInfoTest, EachInstallationHasItsOwn) {
  const std::string first = DeviceUniqueIdentifier();
  testing::TempDir other;
  SetDataDirectory(other.Path());
  // The identifier follows the data directory in force at the time of the call: one remembered for
  // the whole program would come back unchanged here.
  EXPECT_NE(DeviceUniqueIdentifier(), first);
}

TEST_F(DeviceInfoTest, DamagedFileIsMovedAsideWithOneLineAndReplaced) {
  // In turn: wrong text, nothing at all, the right length with upper-case digits, and 5000
  // characters that are valid digits but far too many.
  const std::string kDamaged[] = {"not an identifier", "", "0123456789abcdef0123456789ABCDEF\n",
                                  std::string(5000, 'a')};
  for (const std::string& damaged : kDamaged) {
    SCOPED_TRACE(damaged.substr(0, 40));
    // A fresh folder for each round, so that exactly one file moved aside can be expected below.
    testing::TempDir folder;
    SetDataDirectory(folder.Path());
    testing::WriteFile(folder / "device-id", damaged);
    Log::Clear();
    const std::string made = DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHex128(made));
    // The second call must read the replacement without complaint; the single log line expected
    // below covers both calls.
    EXPECT_EQ(DeviceUniqueIdentifier(), made);
    EXPECT_EQ(testing::ReadFile(folder / "device-id"), made + "\n");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("moved it to"), std::string::npos) << Log::Lines()[0];
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      // The prefix alone is matched, because the test does not fix what follows "corrupt-".
      if (entry.path().filename().string().rfind("device-id.corrupt-", 0) == 0) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testing::ReadFile(aside[0]), damaged) << "kept byte for byte";
  }
}

TEST_F(DeviceInfoTest, UnwritableFolderGivesOneIdentifierForTheRun) {
  testing::WriteFile(dir / "a-file", "");
  SetDataDirectory(dir / "a-file" / "data");  // cannot be created: its parent is a file
  Log::Clear();
  const std::string made = DeviceUniqueIdentifier();
  EXPECT_TRUE(IsHex128(made));
  // Nothing could be stored, so the equal answer has to come from memory.
  EXPECT_EQ(DeviceUniqueIdentifier(), made);
  int lines = 0;
  // Each comparison adds 0 or 1. The data directory logs its own line about the unusable folder,
  // so lines are counted by their prefix and not in total.
  for (const auto& line : Log::Lines()) lines += line.rfind("DeviceInfo:", 0) == 0;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace engine
