#include "game/sounds/MusicRenderer.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <fluidsynth.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "game/sounds/FallbackSynth.h"

namespace cafe::music {
namespace {

#ifndef __EMSCRIPTEN__
using SettingsPtr = std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)>;
using SynthPtr = std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)>;

// FluidSynth prints its own warnings to the console; we report failures ourselves in one line,
// so its chatter is dropped.
void SilenceFluidSynth() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

// FluidSynth spreads the loading of a soundfont's samples over an OpenMP team of one thread a
// core, which then spins on for a while: a burst of CPU and a crowd of threads on every start,
// for work one thread does in a moment. The team of this thread (the one rendering) is held to
// one. The OpenMP library comes with FluidSynth; when it is not there, nothing needs holding.
void OneOpenMpThread() {
  using SetThreads = void (*)(int);
  if (auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

struct Event {
  int64_t frame;
  bool on;
  int channel, key, velocity;
};

std::vector<Event> Events(const Score& score) {
  std::vector<Event> events;
  const double framesPerBeat = score.SecondsPerBeat() * engine::AudioClip::kSampleRate;
  for (const Note& n : score.notes) {
    const auto start = static_cast<int64_t>(std::llround(n.beat * framesPerBeat));
    const auto end = static_cast<int64_t>(std::llround((n.beat + n.beats) * framesPerBeat));
    events.push_back({start, true, n.channel, n.key, n.velocity});
    events.push_back({std::max(end, start + 1), false, n.channel, n.key, 0});
  }
  // Note-offs before note-ons at the same moment, so a repeated key is struck again.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
  });
  return events;
}

// Plays the score through FluidSynth; `loaded` is false when the soundfont could not be used.
dsp::Stereo RenderWithFluidSynth(const Score& score, const std::string& soundFontPath, int frames,
                                 const std::atomic<bool>* cancel, bool& loaded) {
  loaded = false;
  SilenceFluidSynth();
  std::error_code error;
  if (!std::filesystem::is_regular_file(soundFontPath, error)) return {};
  OneOpenMpThread();
  SettingsPtr settings(new_fluid_settings(), &delete_fluid_settings);
  if (!settings) return {};
  fluid_settings_setnum(settings.get(), "synth.sample-rate", engine::AudioClip::kSampleRate);
  fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);  // no synthesis threads either
  // NOTE: "synth.dynamic-sample-loading" would read only the instruments played, but FluidSynth
  // then plays some samples differently: the tracks would no longer sound as they were made.
  fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
  fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
  // A small, warm room: enough to make the café feel like a place, not a hall.
  fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.5);
  fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
  fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
  fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.7);
  SynthPtr synth(new_fluid_synth(settings.get()), &delete_fluid_synth);
  if (!synth || fluid_synth_sfload(synth.get(), soundFontPath.c_str(), 1) == FLUID_FAILED) return {};
  loaded = true;
  for (const Instrument& i : score.instruments) {
    fluid_synth_program_change(synth.get(), i.channel, i.program);
    fluid_synth_cc(synth.get(), i.channel, 7, i.volume);
    fluid_synth_cc(synth.get(), i.channel, 10, i.pan);
    fluid_synth_cc(synth.get(), i.channel, 91, i.reverb);
    fluid_synth_cc(synth.get(), i.channel, 93, 0);
  }
  dsp::Stereo out(frames);
  const std::vector<Event> events = Events(score);
  size_t next = 0;
  int64_t at = 0;
  constexpr int64_t kBlock = 1024;
  while (at < frames) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return {};
    while (next < events.size() && events[next].frame <= at) {
      const Event& e = events[next++];
      if (e.on)
        fluid_synth_noteon(synth.get(), e.channel, e.key, e.velocity);
      else
        fluid_synth_noteoff(synth.get(), e.channel, e.key);
    }
    int64_t until = std::min<int64_t>(at + kBlock, frames);
    if (next < events.size()) until = std::min(until, events[next].frame);
    const int length = static_cast<int>(until - at);
    fluid_synth_write_float(synth.get(), length, out.left.data() + at, 0, 1, out.right.data() + at, 0, 1);
    at = until;
  }
  return out;
}

#endif

}  // namespace

void FoldTail(dsp::Stereo& audio, int loopFrames) {
  if (loopFrames <= 0 || audio.Frames() <= loopFrames) return;
  for (int i = loopFrames; i < audio.Frames(); ++i) {
    audio.left[i % loopFrames] += audio.left[i];
    audio.right[i % loopFrames] += audio.right[i];
  }
  audio.left.resize(loopFrames);
  audio.right.resize(loopFrames);
}

dsp::Stereo RenderMusicAudio(const Score& score, const std::string& soundFontPath,
                             const std::atomic<bool>* cancel, std::string* how) {
  const int loopFrames = dsp::FramesFor(static_cast<float>(score.LoopSeconds()));
  const int frames = loopFrames + dsp::FramesFor(kTailSeconds);
  bool loaded = false;
#ifdef __EMSCRIPTEN__
  // The browser build has no FluidSynth (its soundfont alone would outweigh the game): our own
  // synth plays every track, and that is no failure to report.
  (void)frames;
  dsp::Stereo audio = RenderWithOwnSynth(score, kTailSeconds, cancel);
  if (how) *how = "the built-in synth";
  loaded = true;
#else
  dsp::Stereo audio = RenderWithFluidSynth(score, soundFontPath, frames, cancel, loaded);
  if (how) *how = "FluidSynth";
#endif
  if (!loaded) {
    engine::Log::Write("Sounds: soundfont " + soundFontPath + " could not be loaded; " + score.name +
                       " uses the built-in synth");
    audio = RenderWithOwnSynth(score, kTailSeconds, cancel);
    if (how) *how = "the built-in synth";
  }
  if (audio.Frames() == 0) return {};  // cancelled
  FinishTrack(audio, score);
  return audio;
}

void FinishTrack(dsp::Stereo& audio, const Score& score) {
  FoldTail(audio, dsp::FramesFor(static_cast<float>(score.LoopSeconds())));
  audio.NormalisePeak(kMusicPeakDb);
}

engine::AudioClip RenderMusic(const Score& score, const std::string& soundFontPath,
                              const std::atomic<bool>* cancel) {
  const auto started = std::chrono::steady_clock::now();
  std::string how;
  const dsp::Stereo audio = RenderMusicAudio(score, soundFontPath, cancel, &how);
  if (audio.Frames() == 0) return {};  // cancelled
  engine::AudioClip clip = audio.ToClip(score.name);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  char line[160];
  std::snprintf(line, sizeof line, "Sounds: rendered %s (%.1f s) in %.2f s with %s", score.name.c_str(),
                clip.Seconds(), took, how.c_str());
  engine::Log::Write(line);
  return clip;
}

}  // namespace cafe::music
