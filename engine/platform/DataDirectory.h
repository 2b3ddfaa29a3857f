// The per-user data directory, where the stored settings, the device identifier and the analytics
// file live. Chosen in this order: a folder the program set (`--data-dir`), the environment variable
// CATCAFE_DATA_DIR, SDL's pref path (on Linux ~/.local/share/catcafe/catcafe/, or under
// $XDG_DATA_HOME). Created when missing. Depends on SDL2 (SDL_GetPrefPath needs no SDL_Init).
#pragma once

#include <filesystem>

namespace engine {

// choosing
void SetDataDirectory(const std::filesystem::path& path);  // the program's choice; empty clears it
void ClearDataDirectory();                                 // forget the program's choice

// finding
std::filesystem::path DataDirectory();  // the folder, created if missing

}  // namespace engine
