#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

std::string Describe(const char* what, const std::filesystem::path& path, int errorNumber) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errorNumber);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

bool WriteAndSyncFile(const std::filesystem::path& path, std::string_view contents, std::string* error,
                      unsigned mode) {
  // Made anew, never opened through what is already there: a leftover of a killed run with the same
  // process id goes, and a link planted at the name is removed, not followed (O_EXCL|O_NOFOLLOW).
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) {
    SetError(error, Describe("could not create", path, errno));
    return false;
  }
  // A file that could not be written whole is worth nothing; it goes, so no empty or partial file
  // is left behind (a full disk, a file size limit).
  const auto fail = [&](const char* what, int errorNumber, bool open) {
    if (open) ::close(fd);
    ::unlink(path.c_str());
    SetError(error, Describe(what, path, errorNumber));
    return false;
  };
  size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("could not write", errno, true);
    }
    // NOTE: a write that makes no progress is a full disk by another name.
    if (n == 0) return fail("could not write", ENOSPC, true);
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("could not sync", errno, true);
  if (::close(fd) != 0) return fail("could not close", errno, false);
  return true;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp-" + std::to_string(::getpid());
  return temporary;
}

bool IsTemporaryFileName(std::string_view name) {
  const size_t mark = name.rfind(".tmp-");
  if (mark == std::string_view::npos || mark == 0 || mark + 5 == name.size()) return false;
  for (const char c : name.substr(mark + 5)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool SyncDirectory(const std::filesystem::path& directory) {
#ifdef __EMSCRIPTEN__
  // In a browser the data folder is a copy in memory of the page's IndexedDB store: syncing it
  // is writing that copy back to the store, which the page does (web/src/page-glue.js) after
  // this frame, once however many files changed. Folders outside the store have nothing to sync.
  EM_ASM({
    if (Module.persistDataFolder) Module.persistDataFolder(UTF8ToString($0));
  }, directory.c_str());
  return true;
#endif
  const std::filesystem::path folder = directory.empty() ? std::filesystem::path(".") : directory;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // NOTE: some file systems refuse fsync on a folder (EINVAL); the rename has happened all the same.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return synced;
}

bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    SetError(error, Describe("could not rename over", to, errno));
    return false;
  }
  SyncDirectory(to.parent_path());
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* error,
                         unsigned mode) {
  const std::filesystem::path temporary = TemporaryPathFor(path);
  if (!WriteAndSyncFile(temporary, contents, error, mode)) return false;
  if (!ReplaceFile(temporary, path, error)) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

ReadResult ReadWholeFile(const std::filesystem::path& path, std::string* contents, std::string* error,
                         uintmax_t maxBytes) {
  contents->clear();
  // NOTE: O_NONBLOCK so that opening a FIFO in the file's place returns at once (to be refused
  // below as not a regular file) instead of waiting for a writer for ever; it does nothing to a
  // regular file's reads.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::MISSING;
    SetError(error, Describe("could not open", path, errno));
    return ReadResult::FAILED;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    SetError(error, "not a regular file: " + path.string());
    return ReadResult::FAILED;
  }
  const auto tooLarge = [&] {
    ::close(fd);
    contents->clear();
    SetError(error, path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    return ReadResult::FAILED;
  };
  // NOTE: checked before reading and while reading (the file may grow), so a huge file never
  // becomes a huge allocation.
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      SetError(error, Describe("could not read", path, saved));
      return ReadResult::FAILED;
    }
    if (n == 0) break;
    if (contents->size() + static_cast<size_t>(n) > maxBytes) return tooLarge();
    contents->append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadResult::OK;
}

std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag, std::string* error) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::filesystem::path target = path;
    target += "." + std::string(tag) + "-" + stamp;
    if (attempt > 0) target += "-" + std::to_string(attempt);
    // link() never replaces an existing file, so a name already taken is simply skipped.
    if (::link(path.c_str(), target.c_str()) == 0) {
      if (::unlink(path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(target.c_str());
        SetError(error, Describe("could not move aside", path, saved));
        return {};
      }
      SyncDirectory(path.parent_path());
      return target;
    }
    if (errno == EEXIST) continue;
    // No hard links on this file system: rename, having checked that the name is free.
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) continue;
    if (::rename(path.c_str(), target.c_str()) == 0) {
      SyncDirectory(path.parent_path());
      return target;
    }
    SetError(error, Describe("could not move aside", path, errno));
    return {};
  }
  SetError(error, "could not find a free name to move aside " + path.string());
  return {};
}

}  // namespace engine
