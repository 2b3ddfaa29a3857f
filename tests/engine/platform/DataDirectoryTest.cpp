// The data directory's order of choice: the program's, the environment's, the per-user pref path
// (by the XDG rules); and a folder that cannot be used, reported once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  // An absent `value` unsets the variable, while an empty string sets it to empty text. The XDG
  // tests need both states, so the two must not be merged.
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old text is copied into a string first, because the pointer from getenv may go stale
    // once setenv or unsetenv changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals passed here
  // do.
  const char* name_;
  // Empty when the variable did not exist, so the destructor removes it rather than leaving it set
  // to empty text.
  std::optional<std::string> old_;
};

TEST(DataDirectory, TheProgramsChoiceComesFirstAndIsCreated) {
  testing::TempDir dir;
  // The environment names a different folder, so the result below shows which of the two wins.
  ScopedEnvironment environment("CATCAFE_DATA_DIR", (dir / "from-environment").string());
  SetDataDirectory(dir / "from" / "program");
  EXPECT_EQ(DataDirectory(), dir / "from" / "program");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "from" / "program"));
  // The choice lasts beyond this test, so it is dropped before another test in the same process
  // asks for the folder.
  ClearDataDirectory();
}

TEST(DataDirectory, ThenTheEnvironmentVariable) {
  testing::TempDir dir;
  ScopedEnvironment environment("CATCAFE_DATA_DIR", (dir / "from-environment").string());
  ClearDataDirectory();
  EXPECT_EQ(DataDirectory(), dir / "from-environment");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "from-environment"));
}

TEST(DataDirectory, ThenSdlsPrefPath) {
  testing::TempDir dir;
  ScopedEnvironment noOverride("CATCAFE_DATA_DIR", std::nullopt);
  ScopedEnvironment dataHome("XDG_DATA_HOME", (dir / "share").string());
  ClearDataDirectory();
  const auto path = DataDirectory();
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // Compares the folders themselves, not their spelling, so a trailing separator in the returned
  // path makes no difference.
  EXPECT_TRUE(std::filesystem::equivalent(path, dir / "share" / "catcafe" / "catcafe")) << path;
}

TEST(DataDirectory, AnEmptyOrRelativeXdgDataHomeCountsAsUnset) {
  testing::TempDir dir;
  const auto started = std::filesystem::current_path();
  std::filesystem::create_directory(dir / "work");
  // A relative value would resolve against the working directory. Starting from an empty folder
  // makes any stray result show up in the is_empty check.
  std::filesystem::current_path(dir / "work");  // where the game was started from
  ScopedEnvironment noOverride("CATCAFE_DATA_DIR", std::nullopt);
  ScopedEnvironment home("HOME", (dir / "home").string());
  // "~/share" counts as relative too: a shell expands the tilde, the file system does not.
  for (const char* value : {"", "share", "./share", "~/share"}) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + value);
    ScopedEnvironment dataHome("XDG_DATA_HOME", std::string(value));
    ClearDataDirectory();
    const auto path = DataDirectory();
    EXPECT_EQ(path, dir / "home" / ".local" / "share" / "catcafe" / "catcafe");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "work")) << "nothing is made where the game started";
  }
  // The working directory belongs to the whole process, so later tests would otherwise start in
  // this test's folder.
  std::filesystem::current_path(started);
  ClearDataDirectory();
}

TEST(DataDirectory, TheCacheFolderFollowsXdgCacheHomeElseTheHomeFolder) {
  testing::TempDir dir;
  ScopedEnvironment home("HOME", (dir / "home").string());
  const struct {
    const char* cacheHome;
    std::filesystem::path expected;
  } kCases[] = {{"/somewhere/cache", "/somewhere/cache/catcafe"},
                {"", dir / "home" / ".cache" / "catcafe"},
                {"cache", dir / "home" / ".cache" / "catcafe"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("XDG_CACHE_HOME=") + c.cacheHome);
    ScopedEnvironment cacheHome("XDG_CACHE_HOME", std::string(c.cacheHome));
    EXPECT_EQ(CacheDirectory(), c.expected);
  }
}

TEST(DataDirectory, AFolderThatCannotBeMadeIsReportedOnceWithItsReason) {
  testing::TempDir dir;
  testing::WriteFile(dir / "a-file", "");
  // Two ways to fail: the path itself is a file, or its parent is one, where creating a folder
  // fails even for root.
  const struct {
    std::filesystem::path folder;
    const char* reason;
  } kCases[] = {{dir / "a-file", "is not a folder"}, {dir / "a-file" / "data", "could not create"}};
  for (const auto& unusable : kCases) {
    SCOPED_TRACE(unusable.folder.string());
    SetDataDirectory(unusable.folder);
    std::string error;
    EXPECT_TRUE(PrepareDataDirectory(&error).empty());
    EXPECT_NE(error.find(unusable.reason), std::string::npos) << error;
    Log::SetEcho(false);
    // Drops whatever PrepareDataDirectory logged, so the single line counted below comes from the
    // four DataDirectory calls.
    Log::Clear();
    for (int call = 0; call < 4; ++call) EXPECT_EQ(DataDirectory(), unusable.folder);
    Log::SetEcho(true);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(unusable.reason), std::string::npos) << Log::Lines()[0];
  }
  ClearDataDirectory();
}

}  // namespace
}  // namespace engine
