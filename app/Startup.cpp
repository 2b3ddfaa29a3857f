#include "app/Startup.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace cafe::app {

void PrepareProcess() {
  // NOTE: past a file size limit (ulimit -f) the kernel sends SIGXFSZ, which kills by default and
  // leaves half-written files; ignored, the write fails with EFBIG and is reported like a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  if (const char* level = std::getenv("CATCAFE_LOG"); level && std::strcmp(level, "debug") == 0) {
    engine::Log::SetDebugEcho(true);
  }
}

std::optional<int> ClaimDataFolder(const Options& options, std::unique_ptr<engine::DataDirectoryLock>* lock) {
  if (!options.dataDir.empty()) engine::SetDataDirectory(options.dataDir);
  std::string error;
  const std::filesystem::path folder = engine::PrepareDataDirectory(&error);
  if (folder.empty()) {
    std::fprintf(stderr,
                 "catcafe: cannot keep the game's progress: %s; choose another folder with --data-dir\n",
                 error.c_str());
    return 1;
  }
  engine::DataDirectoryLock::Failure failure = engine::DataDirectoryLock::Failure::NONE;
  *lock = engine::DataDirectoryLock::Take(folder, &failure, &error);
  if (!*lock) {
    if (failure == engine::DataDirectoryLock::Failure::HELD_ELSEWHERE) {
      std::fprintf(stderr,
                   "catcafe: the game is already running with the data folder %s; close that copy first, "
                   "or give this one a folder of its own with --data-dir\n",
                   folder.c_str());
    } else {
      std::fprintf(
          stderr,
          "catcafe: cannot keep the game's progress in %s: %s; choose another folder with --data-dir\n",
          folder.c_str(), error.c_str());
    }
    return 1;
  }
  // Every later look-up finds this very folder, however the environment changes meanwhile.
  engine::SetDataDirectory(folder);
  return std::nullopt;
}

std::optional<int> CheckWindowIsShown(const Options& options) {
  if (options.headless) return std::nullopt;
  // NOTE: when no real display answers (DISPLAY names a dead X server), SDL falls back to its
  // offscreen driver: the window opens, nothing is shown and nothing can be pressed, for ever.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
    return std::nullopt;
  std::fprintf(stderr,
               "catcafe: no display to show the window on (SDL started its %s video driver); run with "
               "--headless to play without one\n",
               driver ? driver : "no");
  return 1;
}

}  // namespace cafe::app
