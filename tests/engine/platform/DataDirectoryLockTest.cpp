// The data folder's lock: one holder at a time, whether the other is this process or another one;
// released when the holder goes, even by a crash; and the holder clears what crashed runs left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/DataDirectoryLock.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

using Failure = DataDirectoryLock::Failure;

TEST(DataDirectoryLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  testing::TempDir dir;
  // Starts as something other than NONE, so the check below proves that Take wrote the result.
  Failure failure = Failure::UNUSABLE;
  std::string error;
  // The returned object is the lock: it is held for as long as `first` owns it.
  auto first = DataDirectoryLock::Take(dir.Path(), &failure, &error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(failure, Failure::NONE);
  EXPECT_TRUE(std::filesystem::exists(dir / DataDirectoryLock::kFileName));

  // This asks again from the same process. The kind of lock matters here: a classic POSIX record
  // lock belongs to the process and would be granted a second time.
  EXPECT_EQ(DataDirectoryLock::Take(dir.Path(), &failure, &error), nullptr);
  EXPECT_EQ(failure, Failure::HELD_ELSEWHERE);
  EXPECT_NE(error.find(DataDirectoryLock::kFileName), std::string::npos) << error;

  testing::TempDir other;  // another folder is another game's business
  EXPECT_NE(DataDirectoryLock::Take(other.Path(), &failure, &error), nullptr) << error;

  // Destroying the object releases the lock. The next Take returns a temporary, so that lock is
  // gone again at the end of its statement.
  first.reset();
  EXPECT_NE(DataDirectoryLock::Take(dir.Path(), &failure, &error), nullptr) << error;
  // Since the file outlives the lock, its presence says nothing about whether the folder is in
  // use.
  EXPECT_TRUE(std::filesystem::exists(dir / DataDirectoryLock::kFileName)) << "the lock file stays";
}

TEST(DataDirectoryLock, AnotherProcessHoldsItUntilItIsKilled) {
  testing::TempDir dir;
  // The child writes one byte once it has tried for the lock, and the parent's read blocks until
  // then, so the parent cannot ask too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto lock = DataDirectoryLock::Take(dir.Path(), nullptr, nullptr);
    // A refused lock is answered with "n", so the parent gets a clear failure instead of waiting.
    if (::write(ready[1], lock ? "y" : "n", 1) != 1) _exit(2);
    // pause returns after a handled signal, hence the loop. The child stays in this block, where
    // `lock` is alive, and must not run on into the parent's half of the test.
    for (;;) ::pause();
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');

  Failure failure = Failure::NONE;
  EXPECT_EQ(DataDirectoryLock::Take(dir.Path(), &failure, nullptr), nullptr);
  EXPECT_EQ(failure, Failure::HELD_ELSEWHERE);

  ::kill(child, SIGKILL);  // a crash releases the lock as surely as a clean exit
  // kill returns before the child is gone. Waiting for it makes sure that its descriptors are
  // closed, and the lock with them, before the next Take.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_NE(DataDirectoryLock::Take(dir.Path(), &failure, nullptr), nullptr);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(DataDirectoryLock, AFolderThatCannotHoldTheLockIsUnusable) {
  testing::TempDir dir;
  testing::WriteFile(dir / "a-file", "");
  // One path is a file and the other does not exist: Take does not create the folder it is given.
  // Both must read as UNUSABLE, not as a lock held by somebody else.
  for (const auto& folder : {dir / "a-file", dir / "missing"}) {
    Failure failure = Failure::NONE;
    std::string error;
    EXPECT_EQ(DataDirectoryLock::Take(folder, &failure, &error), nullptr) << folder;
    EXPECT_EQ(failure, Failure::UNUSABLE) << folder;
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
  }
}

TEST(DataDirectoryLock, TheHolderRemovesTemporaryFilesThatCrashedRunsLeft) {
  testing::TempDir dir;
  // The names to remove end in ".tmp-" and digits. The kept ones come close: "notes.tmp" has no
  // dash, "settings.txt.tmp-" has no digits and "photo.tmp-raw" has letters in their place.
  const std::vector<std::string> stale = {"settings.txt.tmp-4242", "settings.txt.bak.tmp-17",
                                          "device-id.tmp-9"};
  const std::vector<std::string> kept = {"settings.txt",      "settings.txt.bak", "notes.tmp",
                                         "settings.txt.tmp-", "photo.tmp-raw",    "analytics.jsonl"};
  for (const auto& name : stale) testing::WriteFile(dir / name, "half a file");
  for (const auto& name : kept) testing::WriteFile(dir / name, "keep me");
  // The name fits the pattern but belongs to a folder, so it must be neither removed nor counted.
  std::filesystem::create_directory(dir / "folder.tmp-12");

  auto lock = DataDirectoryLock::Take(dir.Path(), nullptr, nullptr);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->RemovedTemporaryFiles(), static_cast<int>(stale.size()));
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(testing::ReadFile(dir / name), "keep me") << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.tmp-12"));
}

}  // namespace
}  // namespace engine
