#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace cafe {
namespace {

template <class Entry>
Entry* FindIn(std::vector<Entry>& table, const std::string& name) {
  for (Entry& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// The stored volume, or 100 when it was never stored (or there is no store).
int StoredVolume(AudioManager::Volume which) {
  const AudioManager::VolumeStore& store = AudioManager::volumeStore;
  return store.load ? store.load(which).value_or(100) : 100;
}

void StoreVolume(AudioManager::Volume which, int volume) {
  const AudioManager::VolumeStore& store = AudioManager::volumeStore;
  if (store.save) store.save(which, volume);
}

// Gives an effect entry its clip, and its audio source too; false when there is none to give.
template <class Entry>
bool GiveClip(Entry& entry, engine::ClipRef clip) {
  if (!clip) return false;
  entry.clip = clip;
  if (engine::AudioSource* source = entry.audioSource.Get()) source->clip = std::move(clip);
  return true;
}

// An effect played before the library's worker made it is made now, on the spot.
template <class Entry>
void EnsureClip(Entry& entry, const std::function<engine::ClipRef(const std::string&)>& clipOnDemand) {
  if (!entry.clip && clipOnDemand) GiveClip(entry, clipOnDemand(entry.name));
}

// Starts an effect entry (playing or resuming it), its clip made first when it is still missing;
// an unknown name is logged.
template <class Entry, class Start>
void StartEffect(Entry* entry, const std::string& name,
                 const std::function<engine::ClipRef(const std::string&)>& clipOnDemand, Start start) {
  if (!entry) {
    engine::Log::Write("Audio manager sound not found in list: " + name);
    return;
  }
  EnsureClip(*entry, clipOnDemand);
  start(*entry);
}

}  // namespace

void AudioManager::Awake() {
  RegisterInstance(/*survive=*/true);
}

void AudioManager::Start() {
  // NOTE: a second manager, removing itself in Awake, never gets here: the engine gives no first
  // frame to a component on its way out, so it makes no sources and writes no volumes.
  currentLoopingSounds.clear();
  for (size_t i = 0; i < sounds.size(); ++i) sounds[i].SetSource(MakeSource("Sound ", i, sounds[i].name));
  for (size_t i = 0; i < soundsRepeat.size(); ++i) {
    soundsRepeat[i].SetSource(MakeSource("RepeatingSound ", i, soundsRepeat[i].name));
  }
  for (size_t i = 0; i < musics.size(); ++i) musics[i].SetSource(MakeSource("Music ", i, musics[i].name));
  musicVolume = StoredVolume(Volume::MUSIC);
  sfxVolume = StoredVolume(Volume::SFX);
  SetMusicVolume(musicVolume);
  SetSFXVolume(sfxVolume);
  waitingForLateClips_ = true;
}

void AudioManager::Update() {
  if (!waitingForLateClips_ || !lateClips) return;
  bool missing = false;
  for (Music& music : musics) {
    if (music.clip) continue;
    if (engine::ClipRef ready = lateClips(music.name)) {
      music.AttachClip(std::move(ready));
    } else {
      missing = true;
    }
  }
  for (Sound& sound : sounds) {
    if (!sound.clip && !GiveClip(sound, lateClips(sound.name))) missing = true;
  }
  for (RepeatingSound& sound : soundsRepeat) {
    if (!sound.clip && !GiveClip(sound, lateClips(sound.name))) missing = true;
  }
  waitingForLateClips_ = missing;
}

engine::AudioSource* AudioManager::MakeSource(const std::string& prefix, size_t index,
                                              const std::string& name) {
  engine::GameObject* child = engine::World::Current().CreateGameObject(
      prefix + std::to_string(index) + " " + name, &gameObject->transform);
  return child->AddComponent<engine::AudioSource>();
}

// ---- plain sounds ----

void AudioManager::PlaySound(const std::string& name) {
  StartEffect(FindSound(name), name, clipOnDemand, [](Sound& sound) { sound.Play(); });
}

void AudioManager::StopSound(const std::string& name) {
  if (Sound* sound = FindSound(name)) sound->Stop();
}

void AudioManager::ResumeSound(const std::string& name) {
  StartEffect(FindSound(name), name, clipOnDemand, [](Sound& sound) { sound.Resume(); });
}

// ---- repeating sounds ----

void AudioManager::PlayRepeatingSound(const std::string& name) {
  StartEffect(FindRepeatingSound(name), name, clipOnDemand, [](RepeatingSound& sound) { sound.Play(); });
}

void AudioManager::StopRepeatingSound(const std::string& name) {
  if (RepeatingSound* sound = FindRepeatingSound(name)) sound->Stop();
}

// ---- music ----

void AudioManager::PlayMusic(const std::string& name) {
  Music* music = FindMusic(name);
  if (!music) return;
  if (!music->clip && musicWanted) musicWanted(name);
  music->Play();
}

void AudioManager::StopMusic(const std::string& name) {
  if (Music* music = FindMusic(name)) music->Stop();
}

void AudioManager::StopAllMusic() {
  for (Music& music : musics) music.Stop();
}

// ---- the pause screen ----

void AudioManager::PauseLoopingSounds() {
  for (Sound& sound : sounds) {
    if (sound.loop && sound.isPlaying) {
      currentLoopingSounds.push_back(sound.name);
      sound.Pause();
    }
  }
}

void AudioManager::ResumeLoopingSounds() {
  for (const std::string& name : currentLoopingSounds) ResumeSound(name);
  // Emptied so that pausing again and again never makes the list grow.
  currentLoopingSounds.clear();
}

// ---- volumes ----

int AudioManager::ClampVolume(int value, const char* which) {
  if (value >= 0 && value <= 100) return value;
  const int clamped = std::clamp(value, 0, 100);
  engine::Log::Write(std::string("AudioManager: ") + which + " volume " + std::to_string(value) +
                     " is outside 0-100; using " + std::to_string(clamped));
  return clamped;
}

void AudioManager::SetSFXVolume(int value) {
  value = ClampVolume(value, "effects");
  sfxVolume = value;
  for (Sound& sound : sounds) sound.SetVolume(static_cast<float>(value) / 100);
  for (RepeatingSound& sound : soundsRepeat) sound.SetVolume(static_cast<float>(value) / 100);
  StoreVolume(Volume::SFX, value);
}

void AudioManager::SetMusicVolume(int value) {
  value = ClampVolume(value, "music");
  musicVolume = value;
  for (Music& music : musics) music.SetVolume(static_cast<float>(value) / 100);
  StoreVolume(Volume::MUSIC, value);
}

// ---- looking up ----

Sound* AudioManager::FindSound(const std::string& name) {
  return FindIn(sounds, name);
}

RepeatingSound* AudioManager::FindRepeatingSound(const std::string& name) {
  return FindIn(soundsRepeat, name);
}

Music* AudioManager::FindMusic(const std::string& name) {
  return FindIn(musics, name);
}

}  // namespace cafe
