#include "engine/platform/DataDirectory.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::optional<std::filesystem::path>& ProgramChoice() {
  static std::optional<std::filesystem::path> choice;
  return choice;
}

std::filesystem::path Choose() {
  if (ProgramChoice()) return *ProgramChoice();
  if (const char* fromEnvironment = std::getenv("CATCAFE_DATA_DIR"); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  if (char* pref = SDL_GetPrefPath("catcafe", "catcafe")) {
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
  }
  // NOTE: without a home folder SDL has no pref path; the working folder is the last resort, so
  // play goes on and the settings still persist somewhere the player can find them.
  Log::Write(std::string("DataDirectory: no per-user folder (") + SDL_GetError() + "), using ./catcafe-data");
  return std::filesystem::path("catcafe-data");
}
}  // namespace

void SetDataDirectory(const std::filesystem::path& path) {
  if (path.empty()) {
    ProgramChoice().reset();
  } else {
    ProgramChoice() = path;
  }
}

void ClearDataDirectory() {
  ProgramChoice().reset();
}

std::filesystem::path DataDirectory() {
  std::filesystem::path path = Choose();
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    std::filesystem::create_directories(path, error);
    if (error) {
      Log::Write("DataDirectory: could not create " + path.string() + ": " + error.message());
    }
  }
  return path;
}

}  // namespace engine
