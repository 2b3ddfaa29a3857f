// Measures the sound tests use to judge clips: peak, RMS over a stretch, how sharply the loop
// seam jumps compared with the steps around it, a rough pitch by autocorrelation and a
// brightness figure (zero crossings per second).
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace cafe::test {

inline float Peak(const engine::AudioClip& clip) {
  float peak = 0.f;
  for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// RMS of both channels over frames [from, to) (the whole clip by default).
inline float Rms(const engine::AudioClip& clip, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, clip.Frames());
  if (to <= from) return 0.f;
  double sum = 0;
  for (size_t i = 2 * from; i < 2 * to; ++i) sum += double(clip.samples[i]) * clip.samples[i];
  return static_cast<float>(std::sqrt(sum / double(2 * (to - from))));
}

// The step from the last frame to the first, against the typical (RMS) step within `window`
// frames on either side of the seam. A click is a step far larger than its neighbours.
struct Seam {
  float jump = 0.f;        // largest |first - last| of the two channels
  float nearbyStep = 0.f;  // RMS of the steps next to the seam, the larger of the two channels
};
inline Seam MeasureSeam(const engine::AudioClip& clip, size_t window = 256) {
  Seam seam;
  const size_t n = clip.Frames();
  for (int c = 0; c < 2; ++c) {
    auto at = [&](size_t i) { return clip.samples[2 * i + c]; };
    seam.jump = std::max(seam.jump, std::fabs(at(0) - at(n - 1)));
    double sum = 0;
    for (size_t i = 0; i + 1 < window; ++i) {
      sum += double(at(i + 1) - at(i)) * (at(i + 1) - at(i));
      sum += double(at(n - 1 - i) - at(n - 2 - i)) * (at(n - 1 - i) - at(n - 2 - i));
    }
    seam.nearbyStep = std::max(seam.nearbyStep, float(std::sqrt(sum / double(2 * (window - 1)))));
  }
  return seam;
}
inline bool JoinsWithoutClick(const engine::AudioClip& clip) {
  const Seam s = MeasureSeam(clip);
  return s.jump <= 3.f * s.nearbyStep + 1e-3f;
}

// Left channel of frames [from, to) as mono.
inline std::vector<float> Left(const engine::AudioClip& clip, size_t from, size_t to) {
  std::vector<float> out;
  for (size_t i = from; i < std::min(to, clip.Frames()); ++i) out.push_back(clip.samples[2 * i]);
  return out;
}

// Fundamental in Hz of a short voiced stretch, by the autocorrelation peak in [minHz, maxHz].
inline float PitchHz(const std::vector<float>& x, float minHz = 250.f, float maxHz = 1500.f) {
  const int rate = engine::AudioClip::kSampleRate;
  const int minLag = static_cast<int>(rate / maxHz), maxLag = static_cast<int>(rate / minHz);
  double best = -1e30;
  int bestLag = minLag;
  for (int lag = minLag; lag <= maxLag; ++lag) {
    double sum = 0;
    for (size_t i = 0; i + lag < x.size(); ++i) sum += double(x[i]) * x[i + lag];
    sum /= double(x.size() - lag);
    if (sum > best) {
      best = sum;
      bestLag = lag;
    }
  }
  return static_cast<float>(rate) / static_cast<float>(bestLag);
}

// Zero crossings per second of the left channel: higher means a brighter sound.
inline float Brightness(const engine::AudioClip& clip) {
  int crossings = 0;
  for (size_t i = 1; i < clip.Frames(); ++i)
    if ((clip.samples[2 * i] >= 0.f) != (clip.samples[2 * i - 2] >= 0.f)) ++crossings;
  return static_cast<float>(crossings) / clip.Seconds();
}

}  // namespace cafe::test
