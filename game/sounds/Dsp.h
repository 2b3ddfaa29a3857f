// Small sound-making helpers the café's effects and the fallback music synth are built from:
// a seeded noise source, oscillators with pitch glides, envelopes, biquad filters, a modal bell
// (a sum of decaying, inharmonic partials), a two-operator FM tone, a plucked string
// (Karplus-Strong), and a stereo buffer with panned mixing, edge fades and peak normalising.
// Everything works at the mixer's rate (engine::AudioClip::kSampleRate) and depends only on the
// standard library and AudioClip. Noise is seeded so every clip comes out the same on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace cafe::dsp {

constexpr float kRate = static_cast<float>(engine::AudioClip::kSampleRate);
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.f * kPi;

using Mono = std::vector<float>;

int FramesFor(float seconds);  // frames in a stretch of time at the mixer's rate
float DbToGain(float db);      // -6 dB -> about 0.5

// Uniform white noise in [-1, 1], from a seeded xorshift so clips are reproducible.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next();                       // one sample in [-1, 1]
  float Uniform(float lo, float hi);  // a random figure for a parameter (detune, timing)

 private:
  uint32_t state;
};

// Attack-decay-sustain-release envelope; the gate is how long the note is held.
struct Adsr {
  float attack = 0.01f, decay = 0.1f, sustain = 0.7f, release = 0.2f;  // seconds, level, seconds
  float At(float t, float gate) const;                                 // level at time t after note-on
};

float ExpDecay(float t, float tau);  // e^(-t/tau), 0 before t = 0
float SmoothStep(float x);           // 0..1 with zero slope at both ends

// A phase accumulator: the frequency may change every sample (glides, vibrato) without jumps.
class Phase {
 public:
  float Step(float hz);  // advance one sample, return the phase in [0, 2pi)
  float value = 0.f;
};

// Biquad filter (RBJ cookbook); coefficients may be changed while running for sweeps.
class Biquad {
 public:
  static Biquad LowPass(float hz, float q);
  static Biquad HighPass(float hz, float q);
  static Biquad BandPass(float hz, float q);  // 0 dB at the centre
  void SetLowPass(float hz, float q);
  void SetHighPass(float hz, float q);
  void SetBandPass(float hz, float q);
  float Process(float x);

 private:
  void Set(float b0, float b1, float b2, float a0, float a1, float a2);
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float z1 = 0, z2 = 0;
};

// One partial of a struck object: frequency as a ratio of the fundamental, level, decay time.
struct Mode {
  float ratio;
  float gain;
  float tau;  // seconds to fall to 1/e
};

// Adds a struck modal object (bell, coin, wood) to `out` at frame `start`: each mode a decaying
// sine. `detune` splits every mode into a close pair so bells shimmer (beat) as real ones do.
void AddModes(Mono& out, int start, float fundamental, const std::vector<Mode>& modes, float gain,
              float detune = 0.f);

// Adds a two-operator FM tone (soft e-piano or chime): modulator ratio and a decaying index.
void AddFm(Mono& out, int start, float hz, float seconds, float ratio, float index, float indexTau,
           const Adsr& env, float gain);

// A plucked string (Karplus-Strong): a noise burst circulating in a damped delay line.
Mono Pluck(float hz, float seconds, float brightness, uint32_t seed);

// Short noise burst through a band-pass filter with an exponential tail (clicks, knocks, crunch).
void AddNoiseBurst(Mono& out, int start, float seconds, float centreHz, float q, float tau, float gain,
                   Noise& noise);

// A stereo sound being built: mono parts are mixed in at a position and pan.
struct Stereo {
  Mono left, right;
  Stereo() = default;
  explicit Stereo(int frames) : left(frames, 0.f), right(frames, 0.f) {}
  int Frames() const { return static_cast<int>(left.size()); }
  void Mix(const Mono& part, int start, float gain, float pan);  // pan -1 left .. +1 right
  void Fade(float inSeconds, float outSeconds);                  // soften both ends, no clicks
  float Peak() const;
  void NormalisePeak(float peakDb);                         // scale so the loudest sample sits at peakDb
  engine::AudioClip ToClip(const std::string& name) const;  // interleave into a clip
};

// The end every effect recipe shares: both ends softened (0 s leaves that end as it is), then the
// loudest sample set to peakDb. A recipe built in mono is first placed in the middle.
Stereo Finish(Stereo sound, float fadeInSeconds, float fadeOutSeconds, float peakDb);
Stereo Finish(const Mono& sound, float fadeInSeconds, float fadeOutSeconds, float peakDb);

}  // namespace cafe::dsp
