// The claim one running game holds on its data folder: an advisory lock (flock) on the file
// "catcafe.lock" in the folder, held for the life of the program. Two copies of the game that save
// into one folder would overwrite each other's progress, so a second copy finds the lock taken and
// stops. The lock file itself holds nothing and is never removed (removing it would let a third
// copy lock a new file while the first still runs); the kernel releases the lock when the program
// ends in any way, a crash included. Having the folder to itself, the holder also removes temporary
// files that a crashed earlier run left behind. POSIX calls only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirectoryLock {
 public:
  enum class Failure { NONE, HELD_ELSEWHERE, UNUSABLE };  // why Take gave nothing back
  static constexpr const char* kFileName = "catcafe.lock";

  // taking
  // the lock on `folder` (which must exist); null with the kind of failure and its reason
  static std::unique_ptr<DataDirectoryLock> Take(const std::filesystem::path& folder, Failure* failure,
                                                 std::string* error);
  ~DataDirectoryLock();  // releases the lock
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // inspecting
  const std::filesystem::path& Folder() const { return folder_; }
  int RemovedTemporaryFiles() const { return removedTemporaries_; }  // stale ones cleared by Take

 private:
  DataDirectoryLock(std::filesystem::path folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
  void RemoveStaleTemporaryFiles();

  std::filesystem::path folder_;
  int fd_ = -1;  // the open lock file; closing it releases the lock
  int removedTemporaries_ = 0;
};

}  // namespace engine
