// The per-user data directory, where the stored settings, the device identifier and the analytics
// file live. Chosen in this order: a folder the program set (`--data-dir`), the environment variable
// CATCAFE_DATA_DIR, the per-user pref path (on Linux $XDG_DATA_HOME/catcafe/catcafe/, by default
// ~/.local/share/catcafe/catcafe/; elsewhere SDL's pref path). An empty or relative XDG_DATA_HOME
// (or HOME) counts as unset, as the XDG base-directory rules say, so the data never lands at the
// filesystem root or under whatever folder the game was started from. Only when there is no home
// folder at all does it fall back to ./catcafe-data, and says so. The choice is made once (until the
// program chooses again); the folder is created when missing, and a failure to create it is logged
// once. Files the game can make again (the rendered music) go to the cache folder instead:
// $XDG_CACHE_HOME/catcafe, by default ~/.cache/catcafe.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// choosing
void SetDataDirectory(const std::filesystem::path& path);  // the program's choice; empty clears it
void ClearDataDirectory();                                 // forget the program's choice

// finding
std::filesystem::path DataDirectory();  // the folder, created if missing (a failure logged once)
// the folder, created if missing; empty with the reason in `error` when it cannot be used
std::filesystem::path PrepareDataDirectory(std::string* error);

// the per-user cache folder (not created here); empty where there is none (no home folder, or a
// system without one, such as a browser)
std::filesystem::path CacheDirectory();

}  // namespace engine
