/*
 * Turns a score into stereo audio one note at a time: each note becomes a mono tone shaped by its
 * instrument's role, which is then mixed into a buffer sized up front for the loop plus its tail.
 * OwnSynthRender keeps the position in the notes, the noise seed and the buffer between calls, and
 * RenderWithOwnSynth steps it to the end, so both take the same path. Take moves the buffer out
 * and therefore comes last.
 */
#include "game/sounds/FallbackSynth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cafe::music {
using namespace dsp;

namespace {

// Equal temperament around key 69 at 440 Hz: twelve keys double the pitch, so key 57 gives 220 Hz
// and key 60 about 261.6 Hz.
float KeyHz(int key) {
  return 440.f * std::pow(2.f, (static_cast<float>(key) - 69.f) / 12.f);
}

void ApplyEnvelope(Mono& m, const Adsr& env, float gate) {
  for (size_t i = 0; i < m.size(); ++i) m[i] *= env.At(static_cast<float>(i) / kRate, gate);
}

Mono Tone(Role role, int key, float seconds, uint32_t seed) {
  const float hz = KeyHz(key);
  switch (role) {
    case Role::MELODY: {
      const Adsr env{0.01f, 0.5f, 0.45f, 0.25f};
      // The buffer outlasts the note by the release, so the fade isn't cut off: a 1 s note gets
      // 1.25 s.
      Mono m(FramesFor(seconds + env.release), 0.f);
      AddFm(m, 0, hz, seconds, 1.f, 1.3f, 0.3f, env, 0.5f);
      return m;
    }
    case Role::CHORDS: {
      const Adsr env{0.002f, 0.f, 1.f, 0.15f};
      Mono m = Pluck(hz, seconds + env.release, 0.35f, seed);
      ApplyEnvelope(m, env, seconds);
      for (float& s : m) s *= 0.5f;
      return m;
    }
    case Role::PAD: {
      const Adsr env{0.4f, 0.3f, 0.8f, 0.8f};
      Mono m(FramesFor(seconds + env.release), 0.f);
      Phase a, b, c;
      for (size_t i = 0; i < m.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The two detuned sines beat against each other: at 440 Hz they run at 438.68 and 441.32
        // Hz, about 2.6 swells a second.
        const float v =
            std::sin(a.Step(hz * 0.997f)) + std::sin(b.Step(hz * 1.003f)) + 0.2f * std::sin(c.Step(hz * 3.f));
        m[i] = 0.12f * v * env.At(t, seconds);
      }
      return m;
    }
    case Role::BASS: {
      const Adsr env{0.005f, 0.5f, 0.6f, 0.08f};
      Mono m(FramesFor(seconds + env.release), 0.f);
      Phase p;
      for (size_t i = 0; i < m.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float ph = p.Step(hz);
        m[i] = 0.7f * (std::sin(ph) + 0.25f * std::sin(2.f * ph)) * env.At(t, seconds);
      }
      return m;
    }
    // For drums the key picks a sound instead of a pitch, and the note's length is ignored: each
    // drum below sets its own.
    case Role::DRUMS:
      break;
  }
  // The kit, by General MIDI key.
  Noise noise(seed);
  if (key == 35 || key == 36) {
    Mono m(FramesFor(0.3f), 0.f);
    Phase p;
    for (size_t i = 0; i < m.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The pitch falls towards 50 Hz as its decay runs out, and the 1 ms ramp starts the hit from
      // silence.
      m[i] =
          std::sin(p.Step(50.f + 70.f * ExpDecay(t, 0.03f))) * ExpDecay(t, 0.12f) * std::min(1.f, t / 0.001f);
    }
    return m;
  }
  if (key == 37) {
    Mono m(FramesFor(0.08f), 0.f);
    AddNoiseBurst(m, 0, 0.05f, 1800.f, 2.f, 0.008f, 0.8f, noise);
    AddModes(m, 0, 520.f, {{1.f, 1.f, 0.015f}, {2.6f, 0.5f, 0.008f}}, 0.5f);
    return m;
  }
  if (key == 38 || key == 40) {
    Mono m(FramesFor(0.25f), 0.f);
    AddNoiseBurst(m, 0, 0.25f, 3000.f, 0.6f, 0.06f, 0.6f, noise);
    AddModes(m, 0, 190.f, {{1.f, 1.f, 0.05f}}, 0.5f);
    return m;
  }
  if (key == 69 || key == 70) {  // shaker: a soft swell of grains
    Mono m(FramesFor(0.09f), 0.f);
    Biquad high = Biquad::HighPass(5000.f, 0.7f);
    for (size_t i = 0; i < m.size(); ++i) {
      const float x = static_cast<float>(i) / static_cast<float>(m.size());
      m[i] = 0.4f * high.Process(noise.Next()) * std::sin(kPi * x);
    }
    return m;
  }
  // Keys not matched above also land here, so an unlisted drum is heard as a short hat.
  const float decay = key == 46 || key == 51 ? 0.25f : 0.035f;  // open hat and ride ring longer
  Mono m(FramesFor(decay * 5.f), 0.f);
  Biquad high = Biquad::HighPass(7000.f, 0.7f);
  for (size_t i = 0; i < m.size(); ++i)
    m[i] = 0.5f * high.Process(noise.Next()) * ExpDecay(static_cast<float>(i) / kRate, decay);
  return m;
}

}  // namespace

Stereo RenderWithOwnSynth(const Score& score, float tailSeconds, const std::atomic<bool>* cancel) {
  OwnSynthRender render(score, tailSeconds);
  while (!render.Done()) {
    // Asked before each note, so a cancel waits for one tone at most and the partial mix is
    // dropped.
    if (cancel && cancel->load(std::memory_order_relaxed)) return {};
    render.Render(1);
  }
  return render.Take();
}

OwnSynthRender::OwnSynthRender(Score score, float tailSeconds)
    : score_(std::move(score)), out_(FramesFor(static_cast<float>(score_.LoopSeconds()) + tailSeconds)) {}

void OwnSynthRender::Render(size_t notes) {
  const float secondsPerBeat = static_cast<float>(score_.SecondsPerBeat());
  for (; notes > 0 && !Done(); --notes) {
    const Note& n = score_.notes[next_++];
    const Instrument* instrument = score_.InstrumentOn(n.channel);
    // A skipped note still counts towards `notes`, but leaves the seed alone.
    if (!instrument) continue;
    const Role role = instrument->role;
    const Mono tone = Tone(role, n.key, static_cast<float>(n.beats) * secondsPerBeat, ++seed_);
    const float gain =
        (static_cast<float>(n.velocity) / 127.f) * (static_cast<float>(instrument->volume) / 127.f);
    // Maps 0..127 to about -1..1: 64 is the centre, 0 gives -1 and 127 gives 0.98.
    const float pan = (static_cast<float>(instrument->pan) - 64.f) / 64.f;
    const int start = FramesFor(static_cast<float>(n.beat) * secondsPerBeat);
    // Keep every note inside the buffer: the tail is long enough for all but pathological notes.
    if (start >= out_.Frames()) continue;
    // The check above keeps this subtraction positive; a negative result would turn into a huge
    // size_t and cut nothing.
    Mono clipped(tone.begin(), tone.begin() + std::min<size_t>(tone.size(), out_.Frames() - start));
    out_.Mix(clipped, start, gain, pan);
  }
}

Stereo OwnSynthRender::Take() {
  return std::move(out_);
}

}  // namespace cafe::music
