// Opening the game's font files through SDL_ttf for the text and emoji painters. A font file that
// is missing or unreadable is reported in one log line, the first time anything asks for it, and is
// not tried again: without it no size of it opens, and a line per size or per label would bury
// the one that matters. Thread-safe (the emoji painter runs on worker threads).
#pragma once

#include <SDL2/SDL_ttf.h>

namespace engine {

// the font at `path` in `pointSize`, or null (reported once per file) when the file cannot be opened
TTF_Font* OpenFontFile(const char* path, int pointSize);
bool FontFileFailed(const char* path);  // a file that could not be opened (and was reported)

}  // namespace engine
