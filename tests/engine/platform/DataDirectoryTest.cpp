// The data directory's order of choice: the program's, the environment's, SDL's pref path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/DataDirectory.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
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
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirectory, TheProgramsChoiceComesFirstAndIsCreated) {
  testing::TempDir dir;
  ScopedEnvironment environment("CATCAFE_DATA_DIR", (dir / "from-environment").string());
  SetDataDirectory(dir / "from" / "program");
  EXPECT_EQ(DataDirectory(), dir / "from" / "program");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "from" / "program"));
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
  EXPECT_TRUE(std::filesystem::equivalent(path, dir / "share" / "catcafe" / "catcafe")) << path;
}

}  // namespace
}  // namespace engine
