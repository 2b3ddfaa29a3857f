#include "game/sounds/SoundLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/BackgroundWork.h"
#include "game/sounds/Effects.h"
#include "game/sounds/FallbackSynth.h"
#include "game/sounds/MusicCache.h"
#include "game/sounds/MusicRenderer.h"
#include "game/sounds/Pieces.h"

namespace cafe {
namespace {

struct EffectEntry {
  const char* name;
  dsp::Stereo (*make)();
};

// Every effect the game asks for. The customers' own clips ("CustomerMeow 1" to "3",
// "CustomerEating") and the score keeper's "GoalReached" sit beside the audio manager's names.
// The background work makes them in this order: first what a café asks for as it opens (the
// bell of its first customers, their meows and the eating sound, the goal's fanfare), so its
// first frame finds them made or under way rather than making them itself.
const EffectEntry kEffects[] = {
    {"EntranceBell", &effects::EntranceBell},
    {"CustomerMeow 1", [] { return effects::CustomerMeow(1); }},
    {"CustomerMeow 2", [] { return effects::CustomerMeow(2); }},
    {"CustomerMeow 3", [] { return effects::CustomerMeow(3); }},
    {"CustomerEating", &effects::Eating},
    {"GoalReached", &effects::GoalReached},
    {"ButtonClick", &effects::ButtonClick},
    {"ClosedSign", &effects::ClosedSign},
    {"Clock", &effects::Clock},
    {"Trash", &effects::Trash},
    {"Purchase", &effects::Purchase},
    {"Hiss", &effects::Hiss},
    {"OrderBell", &effects::OrderBell},
    {"Meow", &effects::Meow},
    {"Money High", [] { return effects::Money(effects::MoneyLevel::HIGH); }},
    {"Money Med", [] { return effects::Money(effects::MoneyLevel::MED); }},
    {"Money Low", [] { return effects::Money(effects::MoneyLevel::LOW); }},
    {"Star", &effects::Star},
};

// The title screen plays MenuMusic first, so it is made first, unless the game asks to play the
// other before the work reaches the music (a café opened straight away: Prefer).
const char* const kMusic[] = {"MenuMusic", "BackgroundMusic"};

music::Score ScoreOf(const std::string& track) {
  return track == "MenuMusic" ? music::MenuMusicScore() : music::BackgroundMusicScore();
}

const EffectEntry* FindEffect(const std::string& name) {
  for (const EffectEntry& e : kEffects)
    if (name == e.name) return &e;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& SoundLibrary::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const EffectEntry& e : kEffects) all.emplace_back(e.name);
    for (const char* m : kMusic) all.emplace_back(m);
    return all;
  }();
  return names;
}

bool SoundLibrary::IsMusic(const std::string& name) {
  for (const char* m : kMusic)
    if (name == m) return true;
  return false;
}

std::string SoundLibrary::SheetFileName(const std::string& name) {
  // Letters, digits, spaces, '-' and '_' only: no separator or dot survives, so a name can
  // never point outside the sheet's folder or hide as a dot-file.
  std::string file;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ' ' || c == '-' || c == '_';
    file += plain ? c : '_';
  }
  return file.empty() ? "_" : file;
}

MusicRenderer SoundLibrary::DefaultMusicRenderer() {
  return [](const std::string& name, const std::atomic<bool>& cancel) {
    return music::RenderMusic(ScoreOf(name), music::kSoundFont, &cancel);
  };
}

SoundLibrary::SoundLibrary(MusicRenderer renderer, bool heard)
    : renderMusic(std::move(renderer)), listener(heard), musicOrder(std::begin(kMusic), std::end(kMusic)) {
  // NOTE: touching the log here makes its storage outlive a library held in a static, so the
  // worker may still log while the program shuts down.
  (void)engine::Log::Lines();
}

SoundLibrary::~SoundLibrary() {
  {
    std::lock_guard lock(mutex);
    cancel = true;
    trackAsked.notify_all();
  }
  work.Stop();
}

engine::ClipRef SoundLibrary::Get(const std::string& name) {
  const EffectEntry* effect = FindEffect(name);
  if (!effect && !IsMusic(name)) {
    engine::Log::Write("Sounds: no sound named \"" + name + "\"");
    return nullptr;
  }
  if (!effect) {
    StartBackgroundWork();  // a track asked for before start-up did it: get it coming
    Prefer(name);
    std::lock_guard lock(mutex);
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
  }
  std::unique_lock lock(mutex);
  for (;;) {
    const auto found = clips.find(name);
    if (found != clips.end()) return found->second;
    if (!effectsUnderWay.count(name)) break;
    effectMade.wait(lock);  // the other thread is making this one: sooner than making it again
  }
  effectsUnderWay.insert(name);
  lock.unlock();
  // Made outside the lock, so the frame thread never waits on the worker's other effects.
  auto made = std::make_shared<const engine::AudioClip>(effect->make().ToClip(name));
  lock.lock();
  effectsUnderWay.erase(name);
  effectMade.notify_all();
  return clips.try_emplace(name, std::move(made)).first->second;
}

bool SoundLibrary::IsReady(const std::string& name) {
  if (FindEffect(name)) return true;
  if (!IsMusic(name)) return false;
  std::lock_guard lock(mutex);
  return clips.count(name) > 0;
}

engine::ClipRef SoundLibrary::Peek(const std::string& name) {
  std::lock_guard lock(mutex);
  const auto found = clips.find(name);
  return found == clips.end() ? nullptr : found->second;
}

void SoundLibrary::StartBackgroundWork() {
  std::lock_guard lock(mutex);
  if (started) return;
  started = true;
  work.Start([this] { return RenderNextPiece(); });
}

void SoundLibrary::SetListener(bool present) {
  std::lock_guard lock(mutex);
  listener = present;
  trackAsked.notify_all();
}

void SoundLibrary::KeepMusicIn(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex);
  musicFolder = folder;
}

void SoundLibrary::Prefer(const std::string& track) {
  std::lock_guard lock(mutex);
  musicAsked = true;
  trackAsked.notify_all();
  const auto found =
      std::find(musicOrder.begin() + static_cast<std::ptrdiff_t>(tracksTaken), musicOrder.end(), track);
  if (found != musicOrder.end())
    std::rotate(musicOrder.begin() + static_cast<std::ptrdiff_t>(tracksTaken), found, found + 1);
}

engine::AudioClip SoundLibrary::MakeTrack(const std::string& track) {
  if (renderMusic) return renderMusic(track, cancel);
  std::filesystem::path folder;
  {
    std::lock_guard lock(mutex);
    folder = musicFolder;
  }
  if (folder.empty()) return music::RenderMusic(ScoreOf(track), music::kSoundFont, &cancel);
  return music::CachedMusic(ScoreOf(track), music::kSoundFont, folder / (SheetFileName(track) + ".pcm"),
                            &cancel);
}

void SoundLibrary::WaitUntilReady() {
  StartBackgroundWork();
  std::unique_lock lock(mutex);
  musicAsked = true;  // every track is wanted now, in the usual order
  trackAsked.notify_all();
  musicDone.wait(lock, [this] { return finished; });
}

bool SoundLibrary::RenderNextPiece() {
  if (slicedTrack) {
    if (!cancel) {
      ContinueSlicedTrack();
      return true;
    }
    slicedTrack.reset();
  }
  // Effects first: they are quick, and then no tap or bell ever waits for one to be made.
  const size_t effects = std::size(kEffects);
  const size_t piece = nextPiece++;
  if (!cancel && piece < effects) {
    Get(kEffects[piece].name);
    return true;
  }
  std::string track;
  if (!cancel) {
    std::unique_lock lock(mutex);
    // The first track waits a moment for the game to say which it plays first (its first
    // frame does), so a café opened straight away does not wait behind the title's music.
    // (In a browser the pieces run after the frames, so the first one has been and gone.)
    if (tracksTaken == 0 && !engine::BackgroundWork::BetweenFrames()) {
      trackAsked.wait_for(lock, kFirstTrackGrace, [this] { return musicAsked || cancel || !listener; });
    }
    // Nobody to hear them: no track is made, and the work ends here.
    if (!cancel && listener && tracksTaken < musicOrder.size()) track = musicOrder[tracksTaken++];
  }
  // A whole track at once would hold a frame for a good part of a second (longer on a phone):
  // in the browser our own synth plays it a few notes after each frame instead.
  if (!track.empty() && !renderMusic && engine::BackgroundWork::BetweenFrames()) {
    slicedTrack = std::make_unique<music::OwnSynthRender>(ScoreOf(track), music::kTailSeconds);
    slicedName = track;
    slicedPieces = 0;
    return true;
  }
  if (!track.empty()) {
    engine::AudioClip clip = MakeTrack(track);
    if (cancel) return RenderNextPiece();  // ends the work
    Publish(track, std::move(clip));
    return true;
  }
  std::lock_guard lock(mutex);
  finished = true;
  musicDone.notify_all();
  return false;
}

void SoundLibrary::Publish(const std::string& track, engine::AudioClip clip) {
  if (clip.Frames() == 0) {
    engine::Log::Write("Sounds: could not make " + track);
    return;
  }
  clip.name = track;
  auto shared = std::make_shared<const engine::AudioClip>(std::move(clip));
  std::lock_guard lock(mutex);
  clips[track] = std::move(shared);
}

void SoundLibrary::ContinueSlicedTrack() {
  // About four milliseconds of notes, and never more than a few dozen (the page's clock may stand
  // still within a frame, as a test's does).
  constexpr auto kBudget = std::chrono::milliseconds(4);
  constexpr int kMostNotes = 32;
  const auto started = std::chrono::steady_clock::now();
  for (int n = 0; n < kMostNotes && !slicedTrack->Done(); ++n) {
    slicedTrack->Render(1);
    if (std::chrono::steady_clock::now() - started > kBudget) break;
  }
  ++slicedPieces;
  if (!slicedTrack->Done()) return;
  const music::Score& score = slicedTrack->Piece();
  dsp::Stereo audio = slicedTrack->Take();
  music::FinishTrack(audio, score);
  engine::AudioClip clip = audio.ToClip(slicedName);
  char line[160];
  std::snprintf(line, sizeof line,
                "Sounds: rendered %s (%.1f s) with the built-in synth, a few notes after each of %d frames",
                slicedName.c_str(), clip.Seconds(), slicedPieces);
  engine::Log::Write(line);
  slicedTrack.reset();
  Publish(slicedName, std::move(clip));
}

bool SoundLibrary::WriteSoundSheet(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!std::filesystem::is_directory(dir, error)) {
    engine::Log::Write("Sounds: cannot make the sound sheet folder " + dir);
    return false;
  }
  SetListener(true);  // the sheet is listened to: its music is made
  WaitUntilReady();
  bool ok = true;
  for (const std::string& name : Names()) {
    const engine::ClipRef clip = Get(name);
    if (!clip) {
      engine::Log::Write("Sounds: sound sheet has no clip for " + name);
      ok = false;
      continue;
    }
    const auto path = std::filesystem::path(dir) / (SheetFileName(name) + ".wav");
    ok = engine::SaveWav(*clip, path.string()) && ok;
  }
  return ok;
}

}  // namespace cafe
