/*
 * Turns a component's plain fields and calls into voice commands for the current Mixer, keeping
 * only voice ids on its own side. Play fills voice_ for the clip, while PlayOneShot adds
 * overlapping voices to oneShots_, each with its own volume scale. Sync, run from Update and from
 * several of the calls, compares the fields with sent_ and sends only the differences. The mixer
 * is looked up afresh in every call because it may be replaced or gone in between; ids from a
 * former mixer then match no voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// One listener shared by all sources and not locked, so it must be set and read on the same
// thread.
struct Listener {
  float x = 0;
  float halfWidth = 0;
};
Listener listener;

// Game-made volumes are 0..1; a NaN goes through unchanged so the mixer can say so.
float SourceVolume(float v) {
  return std::isnan(v) ? v : std::clamp(v, 0.f, 1.f);
}

}  // namespace

AudioSource::~AudioSource() {
  StopEverything();
}

Mixer* AudioSource::MixerOrSayOnce() {
  Mixer* mixer = Mixer::Current();
  static std::atomic<bool> said{false};
  // The exchange lets only the first caller log, and the flag is never reset, so the line appears
  // once per run for all sources together.
  if (!mixer && !said.exchange(true))
    Log::Write("AudioSource: no audio output is open; sounds are not played");
  return mixer;
}

void AudioSource::Play() {
  Mixer* mixer = MixerOrSayOnce();
  if (!mixer) return;
  if (!clip) {
    Log::Write("AudioSource on " + gameObject->name + ": no clip to play");
    return;
  }
  Sync();  // the one-shots still sounding take up the source's volume and pitch
  mixer->Stop(voice_);
  sent_ = {SourceVolume(volume), pitch, loop};
  // Play gives 0 when no voice is free; later commands on id 0 do nothing.
  voice_ = mixer->Play({clip, sent_.volume, sent_.pitch, 0, sent_.loop});
}

void AudioSource::Pause() {
  Mixer* mixer = Mixer::Current();
  if (!mixer) return;
  Sync();
  mixer->Pause(voice_);
  for (const OneShot& s : oneShots_) mixer->Pause(s.voice);
}

void AudioSource::UnPause() {
  Mixer* mixer = Mixer::Current();
  if (!mixer) return;
  Sync();
  mixer->Resume(voice_);
  for (const OneShot& s : oneShots_) mixer->Resume(s.voice);
}

void AudioSource::Stop() {
  StopEverything();
}

bool AudioSource::IsPlaying() const {
  const Mixer* mixer = Mixer::Current();
  if (!mixer) return false;
  if (mixer->IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& s) { return mixer->IsPlaying(s.voice); });
}

bool AudioSource::IsPaused() const {
  const Mixer* mixer = Mixer::Current();
  return mixer && mixer->IsPaused(voice_);
}

double AudioSource::Time() const {
  const Mixer* mixer = Mixer::Current();
  return mixer ? mixer->Position(voice_) : 0;
}

void AudioSource::PlayOneShot(ClipRef oneShot, float volumeScale) {
  Mixer* mixer = MixerOrSayOnce();
  if (!mixer) return;
  if (!oneShot) {
    Log::Write("AudioSource on " + gameObject->name + ": no clip for the one-shot");
    return;
  }
  Sync();
  ForgetEnded();
  // std::max(0, NaN) would yield 0 and hide the mistake, so NaN is passed on for the mixer to log.
  // There is no upper limit: scale 2 at volume 0.5 plays at 1.
  const float scale = std::isnan(volumeScale) ? volumeScale : std::max(0.f, volumeScale);
  const VoiceId voice = mixer->Play({std::move(oneShot), sent_.volume * scale, sent_.pitch, 0, false});
  if (voice) oneShots_.push_back({voice, scale});
}

void AudioSource::PlayClipAtPoint(ClipRef oneShot, Vector3 position, float volume) {
  Mixer* mixer = MixerOrSayOnce();
  if (!mixer) return;
  if (!oneShot) {
    Log::Write("AudioSource: no clip to play at a point");
    return;
  }
  // Lightly: a sound at the far edge is still heard in both ears.
  float pan = 0;
  // With the listener at 0 and halfWidth 10, x = 5 gives pan 0.25, and anything from x = 10 on
  // gives 0.5, which leaves the left channel at half level.
  if (listener.halfWidth > 0)
    pan = 0.5f * std::clamp((position.x - listener.x) / listener.halfWidth, -1.f, 1.f);
  mixer->Play({std::move(oneShot), SourceVolume(volume), 1, pan, false});
}

void AudioSource::SetListener(float x, float halfWidth) {
  listener.x = std::isfinite(x) ? x : 0;
  listener.halfWidth = std::isfinite(halfWidth) ? std::max(0.f, halfWidth) : 0;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  Sync();
}

void AudioSource::OnDestroy() {
  StopEverything();
}

void AudioSource::Sync() {
  Mixer* mixer = Mixer::Current();
  if (!mixer || (voice_ == 0 && oneShots_.empty())) return;
  const Sent now{SourceVolume(volume), pitch, loop};
  // NOTE: compared bitwise-ish: a NaN written by the game is sent (and reported) only once.
  const bool volumeChanged =
      !(now.volume == sent_.volume) && !(std::isnan(now.volume) && std::isnan(sent_.volume));
  const bool pitchChanged =
      !(now.pitch == sent_.pitch) && !(std::isnan(now.pitch) && std::isnan(sent_.pitch));
  if (volumeChanged) {
    mixer->SetVolume(voice_, now.volume);
    for (const OneShot& s : oneShots_) mixer->SetVolume(s.voice, now.volume * s.scale);
  }
  if (pitchChanged) {
    mixer->SetPitch(voice_, now.pitch);
    for (const OneShot& s : oneShots_) mixer->SetPitch(s.voice, now.pitch);
  }
  // Only the clip's voice can loop; one-shots always start unlooped and stay so.
  if (now.loop != sent_.loop) mixer->SetLoop(voice_, now.loop);
  // Without this, a changed volume would be sent again on every Sync, restarting the mixer's glide
  // each time.
  sent_ = now;
  ForgetEnded();
}

// Clearing the ids makes a repeat harmless, as when the destructor follows OnDestroy.
void AudioSource::StopEverything() {
  Mixer* mixer = Mixer::Current();
  if (mixer) {
    mixer->Stop(voice_);
    for (const OneShot& s : oneShots_) mixer->Stop(s.voice);
  }
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::ForgetEnded() {
  const Mixer* mixer = Mixer::Current();
  std::erase_if(oneShots_, [&](const OneShot& s) {
    // Paused one-shots are kept, or UnPause could no longer reach them.
    return !mixer || (!mixer->IsPlaying(s.voice) && !mixer->IsPaused(s.voice));
  });
}

}  // namespace engine
