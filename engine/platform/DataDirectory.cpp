#include "engine/platform/DataDirectory.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Choice {
  std::optional<std::filesystem::path> program;  // --data-dir
  std::optional<std::filesystem::path> chosen;   // the folder found, once
  std::set<std::filesystem::path> reported;      // folders whose failure has been logged
};

Choice& State() {
  static Choice choice;
  return choice;
}

// An environment variable that names an absolute folder; anything else counts as unset.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The XDG base-directory rules: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share, with the password database standing in for a missing HOME.
std::optional<std::filesystem::path> UserDataHome() {
  if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) return xdg;
  std::optional<std::filesystem::path> home = AbsoluteFromEnvironment("HOME");
  if (!home) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
      home = std::filesystem::path(found->pw_dir);
    }
  }
  if (!home) return std::nullopt;
  return *home / ".local" / "share";
}

std::optional<std::filesystem::path> PrefPath() {
  auto base = UserDataHome();
  if (!base) return std::nullopt;
  return *base / "catcafe" / "catcafe";
}
#else
std::optional<std::filesystem::path> PrefPath() {
  char* pref = SDL_GetPrefPath("catcafe", "catcafe");
  if (!pref) return std::nullopt;
  std::filesystem::path path(pref);
  SDL_free(pref);
  return path;
}
#endif

std::filesystem::path Choose() {
  Choice& state = State();
  if (state.program) return *state.program;
  if (state.chosen) return *state.chosen;
  if (const char* fromEnvironment = std::getenv("CATCAFE_DATA_DIR"); fromEnvironment && *fromEnvironment) {
    state.chosen = std::filesystem::path(fromEnvironment);
  } else if (auto pref = PrefPath()) {
    state.chosen = std::move(*pref);
  } else {
    // NOTE: without a home folder there is no per-user folder; the working folder is the last
    // resort, so play goes on and the settings still persist somewhere the player is told of.
    state.chosen = std::filesystem::path("catcafe-data");
    Log::Write(
        "DataDirectory: no home folder to keep the settings in (neither XDG_DATA_HOME nor HOME "
        "names an absolute folder); using ./catcafe-data");
  }
  return *state.chosen;
}

}  // namespace

void SetDataDirectory(const std::filesystem::path& path) {
  if (path.empty()) {
    ClearDataDirectory();
  } else {
    State().program = path;
  }
}

void ClearDataDirectory() {
  State().program.reset();
  State().chosen.reset();
}

std::filesystem::path PrepareDataDirectory(std::string* error) {
  std::filesystem::path path = Choose();
  std::error_code failure;
  if (std::filesystem::is_directory(path, failure)) return path;
  if (std::filesystem::exists(path, failure)) {
    if (error) *error = path.string() + " is not a folder";
    return {};
  }
  std::filesystem::create_directories(path, failure);
  if (failure || !std::filesystem::is_directory(path, failure)) {
    if (error) *error = "could not create " + path.string() + ": " + failure.message();
    return {};
  }
  return path;
}

std::filesystem::path DataDirectory() {
  std::string error;
  if (std::filesystem::path ready = PrepareDataDirectory(&error); !ready.empty()) return ready;
  const std::filesystem::path path = Choose();
  // NOTE: every file in it fails with its own line; the folder itself is reported once.
  if (State().reported.insert(path).second) Log::Write("DataDirectory: " + error);
  return path;
}

}  // namespace engine
