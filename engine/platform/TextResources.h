// Text resources: data files read whole from the assets folder (the cafés' difficulty and obstacle
// tables). The folder is CATCAFE_ASSET_DIR, set at build time; the
// environment variable of the same name overrides it. Only relative names inside the folder are
// served. Depends on engine/core/Log.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// finding
std::filesystem::path AssetDirectory();  // the environment's CATCAFE_ASSET_DIR, else the build's

// reading
// the whole file; nullopt and one log line for a missing file or a name that would leave the
// folder (absolute, empty, or with a ".." component)
std::optional<std::string> ReadTextResource(const std::string& relativePath);

}  // namespace engine
