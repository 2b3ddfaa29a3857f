// A child process flushes alternating full value sets as fast as it can and is killed at random
// moments; after each kill the file must hold exactly the old set or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/FileSettings.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

constexpr int kKeys = 40;
constexpr int kFirst = 1;
constexpr int kSecond = 2000000000;  // a longer text, so a torn file would differ in size too
constexpr int kIterations = 200;
constexpr auto kTimeBudget = std::chrono::seconds(6);

std::string Key(int i) {
  return "Cafe" + std::to_string(i) + "Key with spaces=%";
}

[[noreturn]] void FlushForever(const std::filesystem::path& file) {
  Log::SetEcho(false);
  auto settings = FileSettings::Open(file);
  int value = settings->GetInt(Key(0));
  for (;;) {
    value = value == kFirst ? kSecond : kFirst;
    for (int i = 0; i < kKeys; ++i) settings->SetInt(Key(i), value);
    if (!settings->Flush()) _exit(3);
  }
}

TEST(FileSettingsCrash, KilledAtRandomMomentsLeavesTheOldOrTheNewSetWhole) {
  testing::TempDir dir;
  const auto file = dir / "settings.txt";
  {
    auto settings = FileSettings::Open(file);
    for (int i = 0; i < kKeys; ++i) settings->SetInt(Key(i), kFirst);
    ASSERT_TRUE(settings->Flush());
  }
  std::mt19937 random(20240531);
  const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
  int iterations = 0;
  int changes = 0;
  int last = kFirst;
  for (; iterations < kIterations && std::chrono::steady_clock::now() < deadline; ++iterations) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) FlushForever(file);
    ::usleep(static_cast<useconds_t>(random() % 15000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

    Log::Clear();
    auto settings = FileSettings::Open(file);
    ASSERT_TRUE(Log::Lines().empty()) << "iteration " << iterations << ": " << Log::Lines()[0];
    ASSERT_EQ(settings->Values().size(), static_cast<size_t>(kKeys)) << "iteration " << iterations;
    const int value = settings->GetInt(Key(0));
    ASSERT_TRUE(value == kFirst || value == kSecond) << value;
    for (int i = 0; i < kKeys; ++i) {
      ASSERT_EQ(settings->GetInt(Key(i)), value) << "a mixed set at iteration " << iterations;
    }
    if (value != last) ++changes;
    last = value;
  }
  std::printf("%d kills, the file changed between kills %d times\n", iterations, changes);
  EXPECT_GE(iterations, 20);
  EXPECT_GT(changes, 0) << "no flush ever finished; the test proved nothing";
}

}  // namespace
}  // namespace engine
