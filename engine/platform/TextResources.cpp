/*
 * Turns a relative asset name into the text of a file. ReadTextResource checks the name first,
 * then joins it to the folder AssetDirectory picks and reads it whole. Each refusal or failure
 * ends in a log line and nullopt.
 */
#include "engine/platform/TextResources.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

#ifndef CATCAFE_INSTALLED_ASSETS
#define CATCAFE_INSTALLED_ASSETS "../share/catcafe"
#endif

std::filesystem::path ProgramDirectory() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder(base);
  // SDL allocates this string for the caller, so it is freed once the path holds its own copy.
  SDL_free(base);
  return folder;
}

std::filesystem::path InstalledAssetDirectory(const std::filesystem::path& programDirectory) {
  if (programDirectory.empty()) return {};
  // With the default setting, "/opt/game/bin/" becomes "/opt/game/share/catcafe".
  const std::filesystem::path candidate = (programDirectory / CATCAFE_INSTALLED_ASSETS).lexically_normal();
  std::error_code error;
  // The error_code overload makes an unreadable or absent folder count as not installed instead of
  // throwing.
  return std::filesystem::is_directory(candidate / "tables", error) ? candidate : std::filesystem::path();
}

std::filesystem::path AssetDirectory() {
  // Read on every call, unlike the installed folder; an empty value counts as unset.
  if (const char* fromEnvironment = std::getenv("CATCAFE_ASSET_DIR"); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  // Looked for once: the program does not move while it runs.
  static const std::filesystem::path installed = InstalledAssetDirectory(ProgramDirectory());
  if (!installed.empty()) return installed;
  return CATCAFE_ASSET_DIR;
}

std::optional<std::string> ReadTextResource(const std::string& relativePath) {
  const std::filesystem::path name(relativePath);
  bool inside = !relativePath.empty() && !name.is_absolute() && !name.has_root_path() &&
                relativePath.find('\0') == std::string::npos;
  // Whole components are compared, so "a..b.txt" passes while "tables/../x.txt" is refused, even
  // though it would resolve inside the folder.
  for (const auto& component : name) {
    if (component == "..") inside = false;
  }
  if (!inside) {
    Log::Write("TextResources: refused the asset name \"" + relativePath +
               "\" (asset names are relative and stay inside the assets folder)");
    return std::nullopt;
  }
  const std::filesystem::path path = AssetDirectory() / name;
  std::string text;
  std::string error;
  switch (ReadWholeFile(path, &text, &error)) {
    case ReadResult::OK:
      return text;
    case ReadResult::MISSING:
      Log::Write("TextResources: asset not found: " + path.string());
      break;
    case ReadResult::FAILED:
      Log::Write("TextResources: " + error);
      break;
  }
  return std::nullopt;
}

}  // namespace engine
