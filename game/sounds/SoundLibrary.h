// One set of the café's named sounds: effects made on first request and kept (by whichever thread
// asks first: the other waits for it rather than make it twice), music tracks
// rendered on a worker thread (one thread: FluidSynth's own team is held to it) and published
// when done (the worker makes every effect first, so by the time the game asks, they are usually
// waiting), the track the game asks to play first made first, and each kept in a folder once
// made when one is given (MusicCache.h), as 16-bit samples mapped from the file. In a browser, which has no
// threads, the same work runs between frames, one effect or one track at a time. `Sounds` (Sounds.h) is the
// game's one shared instance; tests make their own, and may hand in a stand-in music renderer to hold a track
// back and see that nothing waits on it. With nobody to hear it (SetListener(false): a headless run, no
// sound device) no track is made at all, and the work ends once the effects are made. Thread-safe: the frame thread asks for clips while the worker
// renders.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/BackgroundWork.h"

namespace cafe {
namespace music {
class OwnSynthRender;
}

// Makes one music track by name; should give up early (and return an empty clip) on `cancel`.
using MusicRenderer =
    std::function<engine::AudioClip(const std::string& name, const std::atomic<bool>& cancel)>;

class SoundLibrary {
 public:
  // the names
  static const std::vector<std::string>& Names();  // every sound, effects first, then music
  static bool IsMusic(const std::string& name);
  static std::string SheetFileName(const std::string& name);  // safe file name, no ".wav"
  static MusicRenderer DefaultMusicRenderer();                // the real scores through FluidSynth

  // No renderer: the real scores, rendered through FluidSynth, or read from the folder given to
  // KeepMusicIn (and kept there when made).
  // `heard` false: no track is made until SetListener(true).
  explicit SoundLibrary(MusicRenderer renderMusic = {}, bool heard = true);
  ~SoundLibrary();  // stops the worker and waits for it
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // clips
  engine::ClipRef Get(const std::string& name);   // nullptr: unknown (logged) or not ready
  bool IsReady(const std::string& name);          // effects always; music once rendered
  engine::ClipRef Peek(const std::string& name);  // the clip if already made, else nullptr; makes none

  // background music rendering
  void SetListener(bool present);  // false: no track is made (Get gives nullptr)
  void KeepMusicIn(const std::filesystem::path& folder);  // before the work starts (MusicCache.h)
  void Prefer(const std::string& track);                  // made next, if not made or under way yet
  void StartBackgroundWork();                             // returns at once; later calls do nothing
  void WaitUntilReady();                                  // starts the work if needed, then blocks

  // the sound sheet: every clip as <name>.wav, for listening and checking
  bool WriteSoundSheet(const std::string& dir);

 private:
  engine::AudioClip MakeTrack(const std::string& track);
  bool RenderNextPiece();  // the next effect or track; false once all are done (and `finished` set)
  void ContinueSlicedTrack();  // the browser's: a few more notes of the track under way
  void Publish(const std::string& track, engine::AudioClip clip);

  MusicRenderer renderMusic;
  std::mutex mutex;
  std::condition_variable musicDone;
  std::condition_variable trackAsked;
  static constexpr std::chrono::milliseconds kFirstTrackGrace{1000};
  bool listener = true;     // somebody hears the music: the tracks are made
  bool musicAsked = false;  // a track was asked to play (Prefer), or all were (WaitUntilReady)
  std::map<std::string, engine::ClipRef> clips;
  std::set<std::string> effectsUnderWay;  // being made by one thread: another asking waits for it
  std::condition_variable effectMade;
  bool started = false;
  bool finished = false;
  std::atomic<bool> cancel{false};
  size_t nextPiece = 0;                 // of the effects, then the tracks; only the worker touches it
  std::vector<std::string> musicOrder;  // the tracks in the order they are made
  size_t tracksTaken = 0;               // of musicOrder, made or under way
  std::filesystem::path musicFolder;    // where tracks are kept; empty: made every start
  std::unique_ptr<music::OwnSynthRender> slicedTrack;  // the browser's track under way, or none
  std::string slicedName;                              // its name
  int slicedPieces = 0;                                // between-frame pieces it has taken
  engine::BackgroundWork work;          // declared last: goes first
};

}  // namespace cafe
