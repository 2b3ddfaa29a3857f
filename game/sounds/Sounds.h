// The game's sounds by name: the one place the audio manager and the customers get their clips.
// Effects ("ButtonClick", "Clock", "Meow", "Money High", "CustomerMeow 1"...) are synthesised
// on first request in a few milliseconds and kept (the background work also makes them all up
// front). The music tracks ("MenuMusic", "BackgroundMusic") take a fraction of a second each to
// render, so the program calls StartBackgroundWork() at start-up and Get() of a track returns
// nullptr until it is ready; with KeepMusicIn they are rendered once and read from the data
// folder on later starts (MusicCache.h), and Prefer makes the track asked to play first come
// first. No track is made until the program says somebody hears it (SetListener(true), once a sound
// device is open): headless runs, tests and the balance runner never pay for the music. Names(): the full list. An unknown name logs one line and gives nullptr.
// A thin front on one shared SoundLibrary (SoundLibrary.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace cafe {

class Sounds {
 public:
  static engine::ClipRef Get(const std::string& name);  // nullptr: unknown or still rendering
  static bool IsReady(const std::string& name);
  static engine::ClipRef Peek(const std::string& name);  // already made, else nullptr: never waits
  static std::vector<std::string> Names();
  static void SetListener(bool present);  // false by default: no music made (the sound sheet makes it)
  static void KeepMusicIn(const std::filesystem::path& folder);  // made once, then read from here
  static void Prefer(const std::string& track);         // the track asked to play: made before the other
  static void StartBackgroundWork();                    // call at start-up; returns at once
  static void WaitUntilReady();                         // for the sound sheet and tests
  static bool WriteSoundSheet(const std::string& dir);  // every clip as <dir>/<name>.wav
};

}  // namespace cafe
