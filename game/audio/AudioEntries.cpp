/*
 * Carries an entry's settings over to the engine audio source it plays through. SetSource has to
 * come first: until then the source reference is empty, so nothing is heard, though SetVolume
 * still stores its value for a later Play. A Sound sends its stored volume and pitch at each Play,
 * a RepeatingSound works out new ones, and a Music track may put its start off until AttachClip
 * brings the clip.
 */
#include "game/audio/AudioEntries.h"

#include "engine/core/Random.h"

namespace cafe {

// ---- Sound ----

void Sound::SetSource(engine::AudioSource* source) {
  audioSource = source;
  source->clip = clip;
  source->loop = loop;
}

void Sound::Play() {
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
  // Only a looping sound is marked, since nothing here would clear the mark when a one-shot ends
  // by itself. Pause leaves it set.
  if (loop) isPlaying = true;
}

void Sound::Pause() {
  if (engine::AudioSource* source = audioSource.Get()) source->Pause();
}

void Sound::Resume() {
  if (engine::AudioSource* source = audioSource.Get()) source->UnPause();
}

void Sound::Stop() {
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
  if (loop) isPlaying = false;
}

void Sound::SetVolume(float newVolume) {
  volume = newVolume;
  if (engine::AudioSource* source = audioSource.Get()) source->volume = newVolume;
}

// ---- RepeatingSound ----

void RepeatingSound::SetSource(engine::AudioSource* source) {
  audioSource = source;
  source->clip = clip;
}

void RepeatingSound::Play() {
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  // The stored base is not changed, so variations never add up. With volume 0.7 and randomVolume
  // 0.1 the factor lies between 0.95 and 1.05, giving 0.665 to 0.735.
  source->volume = volume * (1 + engine::Random::Range(-randomVolume / 2, randomVolume / 2));
  source->pitch = pitch * (1 + engine::Random::Range(-randomPitch / 2, randomPitch / 2));
  source->Play();
}

void RepeatingSound::Stop() {
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void RepeatingSound::SetVolume(float newVolume) {
  volume = newVolume;
  if (engine::AudioSource* source = audioSource.Get()) source->volume = newVolume;
}

// ---- Music ----

void Music::SetSource(engine::AudioSource* source) {
  audioSource = source;
  source->clip = clip;
  source->loop = true;
}

void Music::AttachClip(engine::ClipRef ready) {
  clip = std::move(ready);
  if (engine::AudioSource* source = audioSource.Get()) source->clip = clip;
  // The source must hold the clip before this Play starts it. A null clip leaves the request
  // waiting.
  if (clip && waitingForClip) Play();
}

void Music::Play() {
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  if (!clip) {
    // The track is still rendering in the background: it starts the moment it is ready.
    waitingForClip = true;
    return;
  }
  waitingForClip = false;
  source->volume = volume;
  source->Play();
}

void Music::Stop() {
  // Drops a pending request too; otherwise a clip arriving later would start a track already
  // stopped.
  waitingForClip = false;
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

void Music::SetVolume(float newVolume) {
  volume = newVolume;
  if (engine::AudioSource* source = audioSource.Get()) source->volume = newVolume;
}

}  // namespace cafe
