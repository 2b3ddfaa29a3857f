/*
 * OpenFontFile checks a shared set of failed paths before it asks SDL_ttf, and adds a path when
 * opening fails, so later calls for it return null at once.
 */
#include "engine/render/FontFiles.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FailedFiles {
  std::mutex mutex;
  std::set<std::string> paths;
};

FailedFiles& Failed() {
  static FailedFiles failed;
  return failed;
}

}  // namespace

bool FontFileFailed(const char* path) {
  FailedFiles& failed = Failed();
  std::lock_guard lock(failed.mutex);
  return failed.paths.count(path) > 0;
}

TTF_Font* OpenFontFile(const char* path, int pointSize) {
  if (FontFileFailed(path)) return nullptr;
  TTF_Font* font = TTF_OpenFont(path, pointSize);
  if (font) return font;
  FailedFiles& failed = Failed();
  std::lock_guard lock(failed.mutex);
  // Two threads can both pass the first check and fail here; insert is true just for the first,
  // which logs.
  if (failed.paths.insert(path).second) {
    Log::Write(std::string("Text: cannot open the font ") + path + " (" + TTF_GetError() +
               "); what it would draw is left out");
  }
  return nullptr;
}

}  // namespace engine
