// A component that plays sound from a scene object: one clip with its looping, volume and pitch,
// played, paused, resumed and stopped, plus fire-and-forget one-shots that overlap freely. It talks
// to the current Mixer (Mixer::Current(): the audio output's, or one a test installed); with no
// mixer installed it plays nothing and says so once. Volume, pitch and loop written to the fields
// reach a sounding voice on the source's next frame, or at once through any of its calls.
// Removing the component (or its object) stops everything it plays.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // what it plays
  ClipRef clip;
  bool loop = false;
  float volume = 1;  // 0..1
  float pitch = 1;   // 1 is the clip's own speed; 2 an octave up and twice as fast
  bool playOnAwake = false;

  // playing the clip
  void Play();             // from the start; a clip already playing restarts
  void Pause();            // holds the position
  void UnPause();          // continues from where Pause held it; no effect unless paused
  void Stop();             // ends the clip and the source's one-shots
  bool IsPlaying() const;  // the clip or a one-shot sounds (not paused, not ended)
  bool IsPaused() const;   // the clip is paused
  double Time() const;     // seconds into the clip; 0 when not playing

  // one-shots: overlap each other and the clip; volume is the source's times volumeScale
  void PlayOneShot(ClipRef oneShot, float volumeScale = 1);
  // A sound at a place in the café, owned by nobody: it plays once and ends on its own. The
  // position pans it lightly when the mixer's listener is set (see SetListener).
  static void PlayClipAtPoint(ClipRef oneShot, Vector3 position, float volume = 1);
  // Where the player hears from (the camera's x) and the distance that pans fully; width 0
  // (the default) leaves every sound centred.
  static void SetListener(float x, float halfWidth);

  // lifecycle
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Sent {  // what the voices were last told, to send only changes
    float volume = 1, pitch = 1;
    bool loop = false;
  };
  static Mixer* MixerOrSayOnce();
  void Sync();
  void StopEverything();
  void ForgetEnded();

  VoiceId voice_ = 0;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
  Sent sent_;
};

}  // namespace engine
