// The cats' voices. A meow is a harmonic (voiced) source whose pitch glides up then down, shaped
// by formants that move from a closed "m" through "i" and an open "a" to a rounded "ow": the
// movement of the mouth is what makes a person hear "mi-aow" rather than a whistle. The source is
// additive (each harmonic weighted by the formant curve at its frequency), which keeps moving
// formants smooth without sweeping filters.
#include <algorithm>
#include <cmath>

#include "game/sounds/Effects.h"

namespace cafe::effects {
using namespace dsp;

namespace {

// Voices are dense in the range the ear hears best, so they peak lower than the bells and coins
// to sit at a similar loudness (about -13 dB RMS rather than -10).
constexpr float kVoicePeakDb = -4.f;

// A value that changes over the sound: (time as a fraction of the length, value) points, eased.
struct Point {
  float at, value;
};
float Curve(const std::vector<Point>& points, float x) {
  if (x <= points.front().at) return points.front().value;
  for (size_t i = 1; i < points.size(); ++i) {
    if (x <= points[i].at) {
      const float u = (x - points[i - 1].at) / (points[i].at - points[i - 1].at);
      return points[i - 1].value + (points[i].value - points[i - 1].value) * SmoothStep(u);
    }
  }
  return points.back().value;
}

struct Voice {
  float seconds;
  std::vector<Point> pitch;       // fundamental, Hz
  std::vector<Point> f1, f2, f3;  // formant centres, Hz
  std::vector<Point> loudness;    // 0..1
  float vibratoHz = 6.f, vibratoDepth = 0.012f;
  float trillHz = 0.f, trillDepth = 0.f;  // a rolled "rr" is a fast amplitude flutter
  float breath = 0.05f;                   // unvoiced air under the voice
  uint32_t seed = 1;
};

// Formant curve: three resonances (widths fixed, like a small mouth) over a small floor.
float FormantGain(float hz, float f1, float f2, float f3) {
  auto peak = [&](float centre, float width, float gain) {
    const float d = (hz - centre) / (width * 0.5f);
    return gain / (1.f + d * d);
  };
  return 0.02f + peak(f1, 260.f, 1.f) + peak(f2, 380.f, 0.6f) + peak(f3, 600.f, 0.25f);
}

Mono Speak(const Voice& v) {
  Mono out(FramesFor(v.seconds), 0.f);
  const int frames = static_cast<int>(out.size());
  constexpr int kMaxHarmonics = 40;
  constexpr int kControlStep = 32;  // formant weights are recomputed this often
  float phases[kMaxHarmonics] = {};
  float weights[kMaxHarmonics] = {};
  float vibrato = 0.f, trill = 0.f;
  Noise noise(v.seed);
  Biquad breathBand;
  int harmonics = 1;
  for (int i = 0; i < frames; ++i) {
    const float x = static_cast<float>(i) / frames;
    vibrato += kTwoPi * v.vibratoHz / kRate;
    const float f0 = Curve(v.pitch, x) * (1.f + v.vibratoDepth * std::sin(vibrato));
    const float f1 = Curve(v.f1, x), f2 = Curve(v.f2, x), f3 = Curve(v.f3, x);
    if (i % kControlStep == 0) {
      harmonics = std::clamp(static_cast<int>(9000.f / f0), 1, kMaxHarmonics);
      for (int k = 0; k < harmonics; ++k) {
        // Harmonics fade out towards the top so none pops in or out as the pitch glides.
        const float hz = f0 * static_cast<float>(k + 1);
        weights[k] = FormantGain(hz, f1, f2, f3) / std::sqrt(static_cast<float>(k + 1)) *
                     (1.f - SmoothStep((hz - 6000.f) / 3000.f));
      }
      breathBand.SetBandPass(f2, 2.f);
    }
    float voiced = 0.f;
    for (int k = 0; k < harmonics; ++k) {
      phases[k] += kTwoPi * f0 * (k + 1) / kRate;
      if (phases[k] > kTwoPi) phases[k] -= kTwoPi;
      voiced += weights[k] * std::sin(phases[k]);
    }
    float level = Curve(v.loudness, x);
    if (v.trillHz > 0.f) {
      trill += kTwoPi * v.trillHz / kRate;
      level *= 1.f - v.trillDepth * (0.5f + 0.5f * std::cos(trill));
    }
    out[i] = level * (voiced + v.breath * 4.f * breathBand.Process(noise.Next()));
  }
  return out;
}

// A voice starts and ends softly, however it was shaped.
Stereo FinishVoice(const Mono& m, float peakDb) {
  return Finish(m, 0.003f, 0.02f, peakDb);
}

}  // namespace

Stereo Meow() {
  Voice v;
  v.seconds = 0.8f;
  v.pitch = {{0.f, 560.f}, {0.3f, 800.f}, {0.55f, 760.f}, {1.f, 470.f}};
  // m (closed) -> i -> a (open) -> ow (rounded)
  v.f1 = {{0.f, 450.f}, {0.12f, 600.f}, {0.4f, 1100.f}, {0.65f, 1050.f}, {1.f, 700.f}};
  v.f2 = {{0.f, 1600.f}, {0.12f, 2400.f}, {0.4f, 1750.f}, {0.65f, 1600.f}, {1.f, 1100.f}};
  v.f3 = {{0.f, 3300.f}, {0.12f, 3800.f}, {0.5f, 3500.f}, {1.f, 3000.f}};
  v.loudness = {{0.f, 0.f}, {0.06f, 0.35f}, {0.18f, 1.f}, {0.7f, 0.9f}, {1.f, 0.f}};
  v.seed = 101;
  return FinishVoice(Speak(v), kVoicePeakDb);
}

Stereo CustomerMeow(int kind) {
  Voice v;
  if (kind == 1) {  // "mew": a small, high kitten voice
    v.seconds = 0.42f;
    v.pitch = {{0.f, 760.f}, {0.35f, 1020.f}, {1.f, 820.f}};
    v.f1 = {{0.f, 500.f}, {0.2f, 700.f}, {0.6f, 1200.f}, {1.f, 900.f}};
    v.f2 = {{0.f, 1900.f}, {0.2f, 2600.f}, {0.6f, 1900.f}, {1.f, 1500.f}};
    v.f3 = {{0.f, 3800.f}, {1.f, 3600.f}};
    v.loudness = {{0.f, 0.f}, {0.1f, 0.5f}, {0.25f, 1.f}, {0.7f, 0.8f}, {1.f, 0.f}};
    v.seed = 111;
  } else if (kind == 2) {  // "mrrp": a rolled, rising greeting chirp
    v.seconds = 0.38f;
    v.pitch = {{0.f, 470.f}, {0.7f, 720.f}, {1.f, 690.f}};
    v.f1 = {{0.f, 420.f}, {0.5f, 800.f}, {1.f, 1000.f}};
    v.f2 = {{0.f, 1400.f}, {0.5f, 1800.f}, {1.f, 1700.f}};
    v.f3 = {{0.f, 3200.f}, {1.f, 3500.f}};
    v.loudness = {{0.f, 0.f}, {0.12f, 0.8f}, {0.6f, 1.f}, {1.f, 0.f}};
    v.trillHz = 28.f;
    v.trillDepth = 0.7f;
    v.vibratoDepth = 0.f;
    v.seed = 113;
  } else {  // "mrow?": lower and longer, rising at the end like a question
    v.seconds = 0.9f;
    v.pitch = {{0.f, 420.f}, {0.3f, 530.f}, {0.65f, 390.f}, {1.f, 610.f}};
    v.f1 = {{0.f, 430.f}, {0.25f, 1000.f}, {0.6f, 700.f}, {1.f, 950.f}};
    v.f2 = {{0.f, 1500.f}, {0.25f, 1650.f}, {0.6f, 1050.f}, {1.f, 1600.f}};
    v.f3 = {{0.f, 3100.f}, {1.f, 3300.f}};
    v.loudness = {{0.f, 0.f}, {0.08f, 0.4f}, {0.2f, 1.f}, {0.6f, 0.75f}, {0.85f, 0.9f}, {1.f, 0.f}};
    v.seed = 117;
  }
  return FinishVoice(Speak(v), kVoicePeakDb);
}

Stereo Hiss() {
  Mono m(FramesFor(0.9f), 0.f);
  Noise noise(131);
  Biquad high = Biquad::HighPass(1800.f, 0.7f);
  Biquad bandLow = Biquad::BandPass(3500.f, 1.2f), bandHigh = Biquad::BandPass(6500.f, 1.2f);
  Biquad flutterSmooth = Biquad::LowPass(30.f, 0.7f);
  const float seconds = static_cast<float>(m.size()) / kRate;
  for (size_t i = 0; i < m.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float air = high.Process(noise.Next());
    const float shaped = bandLow.Process(air) + 0.8f * bandHigh.Process(air) + 0.25f * air;
    // Sharp onset (the "spit"), a held hiss that wavers, then a breathy fade.
    float env = t < 0.02f ? t / 0.02f : 0.7f + 0.3f * ExpDecay(t - 0.02f, 0.08f);
    env *= 1.f - SmoothStep((t - (seconds - 0.3f)) / 0.3f);
    const float flutter = 1.f + 2.f * flutterSmooth.Process(noise.Next());
    m[i] = shaped * env * std::clamp(flutter, 0.6f, 1.3f);
  }
  return FinishVoice(m, -3.f);
}

Stereo Eating() {
  Mono m(FramesFor(0.9f), 0.f);
  Noise noise(141);
  for (int chew = 0; chew < 2; ++chew) {
    const int at = FramesFor(0.45f * chew);
    // "Nom": a low hummed syllable, mouth closed, opening briefly and closing again.
    Voice v;
    v.seconds = 0.22f;
    v.pitch = {{0.f, 270.f - 15.f * chew}, {1.f, 225.f}};
    v.f1 = {{0.f, 280.f}, {0.4f, 520.f}, {1.f, 280.f}};
    v.f2 = {{0.f, 1100.f}, {0.4f, 900.f}, {1.f, 1000.f}};
    v.f3 = {{0.f, 2500.f}, {1.f, 2500.f}};
    v.loudness = {{0.f, 0.f}, {0.15f, 0.8f}, {0.5f, 1.f}, {1.f, 0.f}};
    v.breath = 0.02f;
    v.seed = 143 + chew;
    const Mono nom = Speak(v);
    for (size_t i = 0; i < nom.size() && at + i < m.size(); ++i) m[at + i] += 0.5f * nom[i];
    // Crunch: little grains of bright noise as the food breaks.
    for (int g = 0; g < 9; ++g) {
      const int grain = at + FramesFor(noise.Uniform(0.04f, 0.32f));
      AddNoiseBurst(m, grain, 0.03f, noise.Uniform(1500.f, 4200.f), 1.2f, noise.Uniform(0.003f, 0.009f),
                    noise.Uniform(0.4f, 1.f), noise);
    }
  }
  return FinishVoice(m, -3.f);
}

}  // namespace cafe::effects
