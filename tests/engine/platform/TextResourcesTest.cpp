// Text resources: whole files from the assets folder, and nothing outside it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/TextResources.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// Reads text through ReadTextResource from a temporary asset folder and checks both the returned
// value and the lines logged. The fixture sets CATCAFE_ASSET_DIR to that folder and unsets it
// afterwards, because the environment and the log are shared by the whole process. The last two
// tests work without the fixture: one passes program folders straight to InstalledAssetDirectory,
// the other checks the fallback when the variable is unset.
class TextResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    std::filesystem::create_directories(dir / "tables");
    testing::WriteFile(dir / "tables" / "Cafe1.csv", "1,2,3\n4,5,6\n");
    ::setenv("CATCAFE_ASSET_DIR", dir.Path().c_str(), 1);
  }
  void TearDown() override { ::unsetenv("CATCAFE_ASSET_DIR"); }
  testing::TempDir dir;
};

TEST_F(TextResourcesTest, ReadsAFileWhole) {
  EXPECT_EQ(AssetDirectory(), dir.Path());
  EXPECT_EQ(ReadTextResource("tables/Cafe1.csv"), "1,2,3\n4,5,6\n");
  EXPECT_EQ(ReadTextResource("./tables/Cafe1.csv"), "1,2,3\n4,5,6\n");
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(TextResourcesTest, MissingFileIsOneLineAndNothing) {
  EXPECT_EQ(ReadTextResource("tables/Cafe9.csv"), std::nullopt);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_NE(Log::Lines()[0].find("asset not found"), std::string::npos);
}

TEST_F(TextResourcesTest, NamesThatLeaveTheFolderAreRefused) {
  testing::WriteFile(dir / "secret.txt", "no");
  // Refusal goes by the form of the name too: "tables/.." only leads back to the asset folder, and
  // the last entry is an absolute path to a file that exists inside it.
  for (const std::string& name :
       std::vector<std::string>{"/etc/passwd", "../secret.txt", "tables/../../secret.txt", "tables/..", "..",
                                "", (dir / "tables" / "Cafe1.csv").string()}) {
    // Cleared each round so that the single line counted below belongs to this name.
    Log::Clear();
    EXPECT_EQ(ReadTextResource(name), std::nullopt) << name;
    ASSERT_EQ(Log::Lines().size(), 1u) << name;
    EXPECT_NE(Log::Lines()[0].find("refused"), std::string::npos) << name;
  }
}

TEST(TextResources, AnInstalledProgramFindsItsDataBesideItWhereverItLives) {
  testing::TempDir prefix;
  const std::filesystem::path bin = prefix.Path() / "opt" / "games" / "bin";
  std::filesystem::create_directories(bin);
  EXPECT_EQ(InstalledAssetDirectory(bin), std::filesystem::path()) << "nothing installed yet";
  std::filesystem::create_directories(prefix.Path() / "opt" / "games" / "share" / "catcafe" / "tables");
  EXPECT_EQ(InstalledAssetDirectory(bin), prefix.Path() / "opt" / "games" / "share" / "catcafe");
  // Appending an empty name adds a trailing slash, after which parent_path alone would give "bin"
  // instead of "games".
  EXPECT_EQ(InstalledAssetDirectory(bin / ""), prefix.Path() / "opt" / "games" / "share" / "catcafe")
      << "as the platform gives it, with a trailing slash";
  EXPECT_EQ(InstalledAssetDirectory({}), std::filesystem::path()) << "no folder known";
}

TEST(TextResources, DefaultsToTheBuildsAssetFolder) {
  ::unsetenv("CATCAFE_ASSET_DIR");
  EXPECT_EQ(AssetDirectory(), std::filesystem::path(CATCAFE_ASSET_DIR));
}

}  // namespace
}  // namespace engine
