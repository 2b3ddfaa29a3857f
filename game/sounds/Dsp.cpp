/*
 * Builds sounds sample by sample from noise, phase accumulators, envelopes and filters. The Add
 * functions sum into a mono buffer the caller has already sized, cutting off what falls outside
 * it, while Pluck returns a buffer of its own. Stereo::Mix then places mono parts in a stereo
 * buffer, Finish fades and scales the result, and ToClip interleaves it for playback. Noise and
 * filters carry state from one sample to the next, so the order of calls affects the output.
 */
#include "game/sounds/Dsp.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cafe::dsp {

int FramesFor(float seconds) {
  // Rounds to the nearest frame and turns negative times into 0, so the result can size a buffer.
  return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}

float DbToGain(float db) {
  return std::pow(10.f, db / 20.f);
}

float Noise::Next() {
  // A xorshift never leaves zero, which is why the constructor replaces a zero seed. Dividing by
  // 2^31 and subtracting 1 maps the 32-bit state onto -1 to 1.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.f - 1.f;
}

float Noise::Uniform(float lo, float hi) {
  return lo + (Next() * 0.5f + 0.5f) * (hi - lo);
}

float Adsr::At(float t, float gate) const {
  if (t < 0.f) return 0.f;
  // The strict comparisons skip an attack or decay of zero length, so neither division meets a
  // zero.
  auto held = [&](float u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.f - (1.f - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < gate) return held(t);
  // The release starts from the level actually reached, not from sustain: with attack 0.01 and
  // gate 0.005 it falls from 0.5.
  const float fromLevel = held(gate);
  if (release <= 0.f) return 0.f;
  // The release is exponential-looking but reaches exactly 0 at its end so nothing clicks.
  const float r = (t - gate) / release;
  if (r >= 1.f) return 0.f;
  // Squaring makes the fall steep at first: halfway through the release a quarter of the level is
  // left.
  return fromLevel * (1.f - r) * (1.f - r);
}

float ExpDecay(float t, float tau) {
  return t < 0.f ? 0.f : std::exp(-t / tau);
}

float SmoothStep(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3.f - 2.f * x);
}

float Phase::Step(float hz) {
  value += kTwoPi * hz / kRate;
  // Using floor removes several whole turns at once, should one step be longer than a full turn.
  if (value >= kTwoPi) value -= kTwoPi * std::floor(value / kTwoPi);
  return value;
}

// --- filters ------------------------------------------------------------------------------

void Biquad::Set(float nb0, float nb1, float nb2, float a0, float na1, float na2) {
  // Dividing by a0 here lets Process leave it out. z1 and z2 are left alone, so a filter can be
  // retuned in the middle of a sound.
  b0 = nb0 / a0;
  b1 = nb1 / a0;
  b2 = nb2 / a0;
  a1 = na1 / a0;
  a2 = na2 / a0;
}

void Biquad::SetLowPass(float hz, float q) {
  // The clamp keeps w between 0 and pi, so its sine, and alpha for a positive q, stay above zero.
  const float w = kTwoPi * std::clamp(hz, 10.f, kRate * 0.45f) / kRate;
  const float c = std::cos(w), alpha = std::sin(w) / (2.f * q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighPass(float hz, float q) {
  const float w = kTwoPi * std::clamp(hz, 10.f, kRate * 0.45f) / kRate;
  const float c = std::cos(w), alpha = std::sin(w) / (2.f * q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandPass(float hz, float q) {
  const float w = kTwoPi * std::clamp(hz, 10.f, kRate * 0.45f) / kRate;
  const float c = std::cos(w), alpha = std::sin(w) / (2.f * q);
  Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::LowPass(float hz, float q) {
  Biquad f;
  f.SetLowPass(hz, q);
  return f;
}
Biquad Biquad::HighPass(float hz, float q) {
  Biquad f;
  f.SetHighPass(hz, q);
  return f;
}
Biquad Biquad::BandPass(float hz, float q) {
  Biquad f;
  f.SetBandPass(hz, q);
  return f;
}

float Biquad::Process(float x) {
  // Transposed direct form II: cheap and well behaved while coefficients sweep.
  const float y = b0 * x + z1;
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

// --- struck and plucked things -------------------------------------------------------------

void AddModes(Mono& out, int start, float fundamental, const std::vector<Mode>& modes, float gain,
              float detune) {
  const int frames = static_cast<int>(out.size());
  for (const Mode& m : modes) {
    const float hz = fundamental * m.ratio;
    if (hz >= kRate * 0.45f) continue;  // above what the mixer's rate can carry
    // Stops after seven time constants, when the mode is down to e^-7, about 0.001 of its start. A
    // start past the end makes this negative and the loop adds nothing.
    const int length = std::min(frames - start, FramesFor(m.tau * 7.f));
    // Each twin gets half the gain, so the pair starts as loud as a single mode. At 1320 Hz a
    // detune of 0.0025 puts them 3.3 Hz apart, heard as about three beats a second.
    const float twins = detune > 0.f ? 0.5f : 1.f;
    for (int pair = 0; pair < (detune > 0.f ? 2 : 1); ++pair) {
      const float f = hz * (pair == 0 ? 1.f : 1.f + detune);
      const float w = kTwoPi * f / kRate;
      const float decay = std::exp(-1.f / (m.tau * kRate));
      // A rotating phasor is far cheaper than a sin() per sample and stays exact enough here.
      float re = 1.f, im = 0.f, amp = gain * m.gain * twins;
      const float cr = std::cos(w), ci = std::sin(w);
      for (int i = 0; i < length; ++i) {
        // A negative start drops the early samples but still advances the phasor and the decay, so
        // the rest sounds as if cut from the full ring.
        if (start + i >= 0) out[start + i] += amp * im;
        const float nre = re * cr - im * ci;
        im = re * ci + im * cr;
        re = nre;
        amp *= decay;
        if ((i & 1023) == 1023) {  // keep the phasor on the unit circle over long bell tails
          const float norm = 1.f / std::sqrt(re * re + im * im);
          re *= norm;
          im *= norm;
        }
      }
    }
  }
}

void AddFm(Mono& out, int start, float hz, float seconds, float ratio, float index, float indexTau,
           const Adsr& env, float gain) {
  const int frames = static_cast<int>(out.size());
  // Runs past the held time by the release so the envelope can reach zero, unless the buffer ends
  // first.
  const int length = std::min(frames - start, FramesFor(seconds + env.release));
  Phase carrier, modulator;
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The modulation dies away with indexTau, so the tone starts bright and mellows towards a
    // plain sine.
    const float mod = std::sin(modulator.Step(hz * ratio)) * index * ExpDecay(t, indexTau);
    const float c = carrier.Step(hz);
    if (start + i >= 0) out[start + i] += gain * env.At(t, seconds) * std::sin(c + mod);
  }
}

Mono Pluck(float hz, float seconds, float brightness, uint32_t seed) {
  Mono out(FramesFor(seconds), 0.f);
  // The line's length in whole frames sets the pitch; the minimum of 2 leaves a distinct neighbour
  // to average with.
  const int period = std::max(2, static_cast<int>(kRate / hz));
  Noise noise(seed);
  Mono line(period);
  // A softened burst makes a warmer, nylon-like pluck than raw white noise.
  Biquad soften = Biquad::LowPass(hz * (2.f + 10.f * brightness), 0.7f);
  for (float& s : line) s = soften.Process(noise.Next());
  const float damping = 0.996f + 0.003f * brightness;
  int pos = 0;
  for (float& s : out) {
    const int next = (pos + 1) % period;
    const float v = line[pos];
    // Averaging neighbours wears down the high frequencies fastest, and damping, 0.996 to 0.999
    // for brightness 0 to 1, makes the whole string die away. The output uses v, the value from
    // before this update.
    line[pos] = damping * 0.5f * (line[pos] + line[next]);
    s = v;
    pos = next;
  }
  return out;
}

void AddNoiseBurst(Mono& out, int start, float seconds, float centreHz, float q, float tau, float gain,
                   Noise& noise) {
  const int frames = static_cast<int>(out.size());
  Biquad band = Biquad::BandPass(centreHz, q);
  const int length = std::min(frames - start, FramesFor(seconds));
  // At least one frame, since the ramp divides by it.
  const int attack = std::max(1, FramesFor(0.0008f));
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float ramp = std::min(1.f, static_cast<float>(i) / attack);
    const float v = band.Process(noise.Next()) * ExpDecay(t, tau) * ramp * gain;
    if (start + i >= 0) out[start + i] += v;
  }
}

// --- stereo buffer -------------------------------------------------------------------------

void Stereo::Mix(const Mono& part, int start, float gain, float pan) {
  // Constant-power pan so a sound keeps its loudness as it moves across.
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * kPi / 4.f;
  // The factor is the square root of 2: pan 0 then leaves both sides at `gain`, while full left
  // gives 1.41 times and 0.
  const float gl = gain * std::cos(angle) * 1.41421356f, gr = gain * std::sin(angle) * 1.41421356f;
  const int need = start + static_cast<int>(part.size());
  // Both sides grow together because Frames reads just the left one.
  if (need > Frames()) {
    left.resize(need, 0.f);
    right.resize(need, 0.f);
  }
  for (size_t i = 0; i < part.size(); ++i) {
    const int at = start + static_cast<int>(i);
    if (at < 0) continue;
    left[at] += part[i] * gl;
    right[at] += part[i] * gr;
  }
}

void Stereo::Fade(float inSeconds, float outSeconds) {
  const int n = Frames();
  // Each fade is cut to the sound's length; on a very short sound the two overlap and their gains
  // multiply.
  const int in = std::min(n, FramesFor(inSeconds)), out = std::min(n, FramesFor(outSeconds));
  for (int i = 0; i < in; ++i) {
    const float g = SmoothStep(static_cast<float>(i) / in);
    left[i] *= g;
    right[i] *= g;
  }
  for (int i = 0; i < out; ++i) {
    const float g = SmoothStep(static_cast<float>(i) / out);
    left[n - 1 - i] *= g;
    right[n - 1 - i] *= g;
  }
}

float Stereo::Peak() const {
  float peak = 0.f;
  for (float s : left) peak = std::max(peak, std::fabs(s));
  for (float s : right) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Stereo::NormalisePeak(float peakDb) {
  const float peak = Peak();
  // Silence has no peak to scale and would divide by zero.
  if (peak <= 0.f) return;
  const float g = DbToGain(peakDb) / peak;
  for (float& s : left) s *= g;
  for (float& s : right) s *= g;
}

Stereo Finish(Stereo sound, float fadeInSeconds, float fadeOutSeconds, float peakDb) {
  // Fading comes first because it can lower the loudest sample, which would leave the peak below
  // peakDb.
  sound.Fade(fadeInSeconds, fadeOutSeconds);
  sound.NormalisePeak(peakDb);
  return sound;
}

Stereo Finish(const Mono& sound, float fadeInSeconds, float fadeOutSeconds, float peakDb) {
  Stereo centred;
  // Mixing into an empty buffer sizes it to the sound, and the centre pan puts it on both sides at
  // its own level.
  centred.Mix(sound, 0, 1.f, 0.f);
  return Finish(std::move(centred), fadeInSeconds, fadeOutSeconds, peakDb);
}

engine::AudioClip Stereo::ToClip(const std::string& name) const {
  engine::AudioClip clip;
  clip.name = name;
  clip.samples.resize(left.size() * 2);
  // Counts by the left side, so the right must be just as long.
  for (size_t i = 0; i < left.size(); ++i) {
    clip.samples[2 * i] = left[i];
    clip.samples[2 * i + 1] = right[i];
  }
  return clip;
}

}  // namespace cafe::dsp
