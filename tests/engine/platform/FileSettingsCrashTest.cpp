// Child processes flush alternating full value sets as fast as they can. One is killed at random
// moments: after each kill the file must hold exactly the old set or the new one, whole, and the
// backup a whole set too. Two flush the same file at once (as two copies of the game sharing a data
// folder would): every read in between must find a whole set.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/FileSettings.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

constexpr int kKeys = 40;
constexpr int kFirst = 1;
constexpr int kSecond = 2000000000;  // a longer text, so a torn file would differ in size too
constexpr int kIterations = 200;  // kills, however long the machine takes for them

std::string Key(int i) {
  return "Cafe" + std::to_string(i) + "Key with spaces=%";
}

// The value every key holds when `text` is a whole set, else nothing.
std::optional<int> WholeSet(const std::string& text) {
  const auto values = FileSettings::Parse(text);
  if (!values || values->size() != static_cast<size_t>(kKeys)) return std::nullopt;
  const int value = values->begin()->second;
  if (value != kFirst && value != kSecond) return std::nullopt;
  for (const auto& [key, each] : *values) {
    if (each != value) return std::nullopt;
  }
  return value;
}

void WriteSet(const std::filesystem::path& file, int value) {
  auto settings = FileSettings::Open(file);
  for (int i = 0; i < kKeys; ++i) settings->SetInt(Key(i), value);
  ASSERT_TRUE(settings->Flush());
}

// A child that flushes the other set, again and again, and writes one byte to a pipe after each
// finished flush, so the parent knows a flush has finished before it acts.
class Flusher {
 public:
  explicit Flusher(const std::filesystem::path& file) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      Log::SetEcho(false);
      auto settings = FileSettings::Open(file);
      int value = settings->GetInt(Key(0));
      for (;;) {
        value = value == kFirst ? kSecond : kFirst;
        for (int i = 0; i < kKeys; ++i) settings->SetInt(Key(i), value);
        if (!settings->Flush()) _exit(3);
        if (::write(ends[1], "f", 1) != 1) _exit(4);
      }
    }
    ::close(ends[1]);
    pipe_ = ends[0];
  }
  ~Flusher() {
    Kill();
    if (pipe_ >= 0) ::close(pipe_);
  }
  Flusher(const Flusher&) = delete;
  Flusher& operator=(const Flusher&) = delete;

  bool Started() const { return pid_ > 0 && pipe_ >= 0; }
  // Waits (a generous while) until the child has finished its first flush.
  bool WaitForAFlush() {
    pollfd ready{pipe_, POLLIN, 0};
    char byte;
    return ::poll(&ready, 1, 30000) == 1 && ::read(pipe_, &byte, 1) == 1;
  }
  // Kills the child; true when it was still running (it never stops by itself).
  bool Kill() {
    if (pid_ <= 0) return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    const bool reaped = waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int pipe_ = -1;
};

TEST(FileSettingsCrash, KilledAtRandomMomentsLeavesTheOldOrTheNewSetWholeAndASoundBackup) {
  testing::TempDir dir;
  const auto file = dir / "settings.txt";
  const auto backup = dir / "settings.txt.bak";
  WriteSet(file, kSecond);
  WriteSet(file, kFirst);  // one flush has finished: from here on a backup must always be there
  ASSERT_EQ(WholeSet(testing::ReadFile(backup)), kSecond);

  std::mt19937 random(20240531);
  int iterations = 0;
  int changes = 0;
  int last = kFirst;
  for (; iterations < kIterations; ++iterations) {
    Flusher child(file);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForAFlush()) << "the child never finished a flush";
    ::usleep(static_cast<useconds_t>(random() % 15000));
    ASSERT_TRUE(child.Kill()) << "the child stopped by itself";

    const std::optional<int> value = WholeSet(testing::ReadFile(file));
    ASSERT_TRUE(value.has_value()) << "a torn or mixed file at iteration " << iterations;
    ASSERT_TRUE(WholeSet(testing::ReadFile(backup)).has_value())
        << "a missing or torn backup at iteration " << iterations;
    Log::Clear();
    auto settings = FileSettings::Open(file);
    ASSERT_TRUE(Log::Lines().empty()) << "iteration " << iterations << ": " << Log::Lines()[0];
    ASSERT_EQ(settings->GetInt(Key(0)), *value);
    if (*value != last) ++changes;
    last = *value;
  }
  std::printf("%d kills, the file changed between kills %d times\n", iterations, changes);
  // Each kill comes after at least one finished flush and at a random moment in the later ones, so
  // about every other kill finds the other set. Far fewer means the kills hit nothing of interest.
  EXPECT_GE(changes, iterations / 5) << "the kills rarely fell between two flushes; the test proved little";
}

TEST(FileSettingsCrash, TwoProgramsSavingTheSameFileNeverLeaveItTorn) {
  testing::TempDir dir;
  const auto file = dir / "settings.txt";
  WriteSet(file, kFirst);
  Flusher one(file);
  Flusher two(file);
  ASSERT_TRUE(one.Started() && two.Started());
  ASSERT_TRUE(one.WaitForAFlush() && two.WaitForAFlush());

  constexpr int kReads = 3000;
  int torn = 0;
  std::string example;
  for (int read = 0; read < kReads; ++read) {
    const std::string text = testing::ReadFile(file);
    if (!WholeSet(text)) {
      if (torn++ == 0) example = text.substr(0, 60);
    }
  }
  EXPECT_TRUE(one.Kill() && two.Kill()) << "a flush failed while both were saving";
  EXPECT_EQ(torn, 0) << "of " << kReads << " reads, e.g. \"" << example << "\"";
  EXPECT_TRUE(WholeSet(testing::ReadFile(dir / "settings.txt.bak")).has_value());
}

}  // namespace
}  // namespace engine
