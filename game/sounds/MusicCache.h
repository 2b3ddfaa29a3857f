// Music tracks kept in the data folder once made, so later starts neither render them again nor
// hold them in memory as floats: the first time, a track is rendered (RenderMusicAudio) and
// written as 16-bit stereo samples behind a small header; from then on the clip maps that file
// (AudioClip's compact samples), whose pages are read in only as the track plays. The header
// carries a key of everything the sound depends on (the score's notes and instruments, the
// soundfont's path, size and time, the render settings); a file whose key, size or header does
// not match is stale, and is made again. A file is written under a name of its own and renamed
// into place, so a write cut short never passes for a track; a part-file left by a killed run is
// removed by the next look in the folder. Where the folder cannot be written
// the track is handed back in memory, still as 16-bit samples (one log line).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/sounds/Score.h"

namespace cafe::music {

inline constexpr size_t kCacheHeaderBytes = 64;

// Removes the part-files that a killed run left in `folder` (CachedMusic does, each time). A writer
// holds a lock on its part-file for as long as it writes, so one that can be locked has no writer
// left, in this run or any other, however many data folders share the cache.
void RemoveAbandonedParts(const std::filesystem::path& folder);

// Everything a track's sound depends on, as one number.
uint64_t TrackKey(const Score& score, const std::string& soundFontPath);

// The track from `file`, made and written there first when missing or stale; an empty clip when
// cancelled. `renderedNow` (when given) says whether it had to be made.
engine::AudioClip CachedMusic(const Score& score, const std::string& soundFontPath,
                              const std::filesystem::path& file, const std::atomic<bool>* cancel = nullptr,
                              bool* renderedNow = nullptr);

}  // namespace cafe::music
