/*
 * Take opens the lock file, asks for an exclusive lock without waiting, and only then builds the
 * object, which owns the descriptor from there on. Leftover temporary files are cleared as the
 * last step before the object is handed out. A failed open or lock yields null, with kind and
 * reason in whichever out-pointers are given.
 */
#include "engine/platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace engine {

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Take(const std::filesystem::path& folder,
                                                           Failure* failure, std::string* error) {
  const auto fail = [&](Failure kind, std::string why) -> std::unique_ptr<DataDirectoryLock> {
    if (failure) *failure = kind;
    if (error) *error = std::move(why);
    return nullptr;
  };
  const std::filesystem::path file = folder / kFileName;
  // Close-on-exec matters: a program started by the game would otherwise inherit the descriptor
  // and keep the lock after the game ended.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fail(Failure::UNUSABLE, "could not open " + file.string() + ": " + std::strerror(errno));
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved first, since close may overwrite errno.
    const int saved = errno;
    ::close(fd);
    if (saved == EWOULDBLOCK)
      return fail(Failure::HELD_ELSEWHERE, file.string() + " is locked by another copy");
    return fail(Failure::UNUSABLE, "could not lock " + file.string() + ": " + std::strerror(saved));
  }
  if (failure) *failure = Failure::NONE;
  std::unique_ptr<DataDirectoryLock> lock(new DataDirectoryLock(folder, fd));
  lock->RemoveStaleTemporaryFiles();
  return lock;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);
}

// NOTE: safe only while the lock is held: no other copy is writing into the folder, so every
// temporary file there is a leftover of a run that was killed mid-write.
void DataDirectoryLock::RemoveStaleTemporaryFiles() {
  std::error_code failure;
  std::filesystem::directory_iterator entry(folder_, failure);
  // A failed increment sets `failure` and ends the sweep quietly; the lock is still granted.
  for (; !failure && entry != std::filesystem::directory_iterator(); entry.increment(failure)) {
    std::error_code ignored;
    if (!entry->is_regular_file(ignored) || !IsTemporaryFileName(entry->path().filename().string())) continue;
    if (std::filesystem::remove(entry->path(), ignored)) ++removedTemporaries_;
  }
}

}  // namespace engine
