// The one audio manager of a run: every named sound, repeating sound and music track of the game.
// A scene singleton: the first manager made registers itself and survives every scene change;
// one that a later scene brings along removes itself, so the first one's entries and volumes stay
// in force. On its first frame (before any other component's, by its execution order) it gives
// every entry an audio source on a child object and applies the two stored volumes, music and
// effects (0-100, 100 when never stored), which it writes back to the store. The store is the save
// slots' (game/saves plugs it in, so this folder needs not know them); with none plugged in
// the volumes start at 100 and are not kept. Music tracks render in the background: an entry
// without a clip gets it from `lateClips` once it is ready (an effect played before then is made
// on the spot by `clipOnDemand`). Callers play, stop, pause and resume entries by name; an
// unknown name is logged by the play and resume operations and ignored by the others.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneSingleton.h"
#include "game/audio/AudioEntries.h"

namespace cafe {

class AudioManager : public engine::SceneSingleton<AudioManager> {
 public:
  static constexpr int executionOrder = -1000;  // sources exist before anyone plays a sound

  // the run's volumes (the manager itself is Instance)
  static inline int musicVolume = 100;  // 0-100, read by the settings screen
  static inline int sfxVolume = 100;    // 0-100, also used by clips played elsewhere

  // where the volumes are kept between runs
  enum class Volume { MUSIC, SFX };
  struct VolumeStore {
    std::optional<int> (*load)(Volume which);  // none when never stored
    void (*save)(Volume which, int volume);
  };
  static inline VolumeStore volumeStore{};  // plugged in by the save slots; empty: volumes not kept

  // scene data
  std::vector<Sound> sounds;
  std::vector<RepeatingSound> soundsRepeat;
  std::vector<Music> musics;
  std::vector<std::string> currentLoopingSounds;  // looping sounds paused by PauseLoopingSounds
  // Where an entry without a clip finds it once rendered (null: no late clips).
  std::function<engine::ClipRef(const std::string& name)> lateClips;
  // Makes an effect's clip at once (a few milliseconds) when one is played before `lateClips`
  // had it ready, so the first bell of a day is never silent (null: no such maker).
  std::function<engine::ClipRef(const std::string& name)> clipOnDemand;
  // Told when a track is asked to play before its clip is ready, so it is made first (null: no one).
  std::function<void(const std::string& name)> musicWanted;

  // lifecycle
  void Awake() override;  // registers as Instance, surviving scene changes
  void Start() override;
  void Update() override;  // attaches late clips

  // plain sounds
  void PlaySound(const std::string& name);
  void StopSound(const std::string& name);
  void ResumeSound(const std::string& name);

  // repeating sounds
  void PlayRepeatingSound(const std::string& name);
  void StopRepeatingSound(const std::string& name);

  // music
  void PlayMusic(const std::string& name);
  void StopMusic(const std::string& name);
  void StopAllMusic();

  // the pause screen
  void PauseLoopingSounds();   // pauses the playing looping sounds and remembers them
  void ResumeLoopingSounds();  // unpauses the remembered ones

  // volumes, 0-100
  void SetSFXVolume(int value);
  void SetMusicVolume(int value);

  // looking up (the first entry of the name; null when none)
  Sound* FindSound(const std::string& name);
  RepeatingSound* FindRepeatingSound(const std::string& name);
  Music* FindMusic(const std::string& name);

 private:
  engine::AudioSource* MakeSource(const std::string& prefix, size_t index, const std::string& name);
  static int ClampVolume(int value, const char* which);
  bool waitingForLateClips_ = false;
};

}  // namespace cafe
