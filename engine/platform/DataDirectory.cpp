#include "engine/platform/DataDirectory.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
// $HOME when it is an absolute path, with the password database standing in for a missing HOME.
std::optional<std::filesystem::path> HomeFolder() {
  if (auto home = AbsoluteFromEnvironment("HOME")) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return std::filesystem::path(found->pw_dir);
  }
  return std::nullopt;
}

// The XDG base-directory rules: the variable when it names an absolute path, else the home
// folder's default below it.
std::optional<std::filesystem::path> UserFolder(const char* variable, const std::filesystem::path& underHome) {
  if (auto xdg = AbsoluteFromEnvironment(variable)) return xdg;
  std::optional<std::filesystem::path> home = HomeFolder();
  if (!home) return std::nullopt;
  return *home / underHome;
}

std::optional<std::filesystem::path> UserDataHome() {
  return UserFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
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

std::filesystem::path CacheDirectory() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const auto base = UserFolder("XDG_CACHE_HOME", ".cache");
  return base ? *base / "catcafe" : std::filesystem::path();
#else
  return {};
#endif
}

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
  // Each folder made here is the player's alone (0700, as the XDG rules ask); folders that were
  // already there keep their own permissions.
  std::filesystem::path made;
  for (const std::filesystem::path& part : path) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) failure.assign(errno, std::generic_category());
  }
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
