// Text resources: data files read whole from the assets folder (the cafés' difficulty and obstacle
// tables, layouts and customer kinds). The folder is, first found: the environment's
// CATCAFE_ASSET_DIR; the installed one beside the program (CATCAFE_INSTALLED_ASSETS, a path
// relative to the program's folder set at build time, "../share/catcafe" for <prefix>/bin), so an
// installed game finds its data whatever the prefix and wherever it is moved; else the source
// tree's, CATCAFE_ASSET_DIR set at build time, for a program run from its build folder. Only
// relative names inside the folder are served.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// finding
std::filesystem::path AssetDirectory();  // the environment's, the installed one, else the build's
std::filesystem::path ProgramDirectory();  // the running program's folder; empty when unknown
// The installed assets for a program in `programDirectory`, when that folder's
// CATCAFE_INSTALLED_ASSETS holds them (a "tables" folder); empty otherwise.
std::filesystem::path InstalledAssetDirectory(const std::filesystem::path& programDirectory);

// reading
// the whole file; nullopt and one log line for a missing file or a name that would leave the
// folder (absolute, empty, or with a ".." component)
std::optional<std::string> ReadTextResource(const std::string& relativePath);

}  // namespace engine
