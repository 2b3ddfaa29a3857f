// The three kinds of entry in the audio manager's tables. A Sound plays as it is and may loop (the
// closing-time "Clock"); a RepeatingSound is a short effect given a little random volume and pitch
// each time it plays, so a row of bells or hisses never sounds mechanical; a Music track always
// loops. Each entry plays through an audio source of its own, made by the manager on its first
// frame.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace cafe {

class Sound {
 public:
  std::string name;  // the name callers use
  engine::ClipRef clip;
  engine::Ref<engine::AudioSource> audioSource;  // made by the manager
  float volume = 1;                              // the effects volume / 100 once the manager starts
  float pitch = 1;
  bool loop = false;
  bool isPlaying = false;  // a looping sound: from Play until Stop

  void SetSource(engine::AudioSource* source);  // clip and looping onto the source
  void Play();                                  // from the start
  void Pause();
  void Resume();  // no effect unless paused
  void Stop();
  void SetVolume(float newVolume);  // stored, and on the source at once
};

class RepeatingSound {
 public:
  std::string name;
  engine::ClipRef clip;
  engine::Ref<engine::AudioSource> audioSource;
  float volume = 0.7f;        // base volume
  float pitch = 1;            // base pitch
  float randomVolume = 0.1f;  // total width of the volume variation, a fraction of the base
  float randomPitch = 0.1f;   // the same for the pitch

  void SetSource(engine::AudioSource* source);  // the clip only: never loops
  void Play();                                  // varied volume and pitch, from the start
  void Stop();
  void SetVolume(float newVolume);
};

class Music {
 public:
  std::string name;
  engine::ClipRef clip;  // null while the track still renders; the manager attaches it later
  engine::Ref<engine::AudioSource> audioSource;
  float volume = 0.7f;          // the music volume / 100 once the manager starts
  float pitch = 1;              // not used
  bool waitingForClip = false;  // Play was asked before the clip was ready: start it on arrival

  void SetSource(engine::AudioSource* source);  // the clip, always looping
  void AttachClip(engine::ClipRef ready);       // the rendered track; starts it if it was asked for
  void Play();
  void Stop();
  void SetVolume(float newVolume);
};

}  // namespace cafe
